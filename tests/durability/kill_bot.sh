#!/usr/bin/env bash
# Crash durability: plays the bot on one save and kills it with SIGKILL at random moments,
# again and again. After every kill the save must pass SQLite's integrity check, open
# without being moved aside, hold every value in its range (card counts included), never
# step back (the calendar, mission progress, boost levels) except through a rule of the
# game, and hold at least every year the bot had printed before it died. The bot wins
# every battle in three rounds of four, so that no lost fight sets the calendar back by the
# rules; in the fourth its battles fall as they may (defeats, deaths and the ways back),
# and the calendar is not held to going forward nor to the years printed.
# The bot keeps a ledger in the save (--ledger), written in the same transaction as each
# frame: what diamonds, money and fame rose and fell by, under what it was doing, the cards
# it spent, and each reward mark it used. After every kill the save must agree with it:
# the values the ledger saw last are the saved ones, what the save gained in the round is
# what the ledger booked, a start of the game credits nothing, no reward mark (a harvest,
# a video, a mission) paid twice, no card lost but by a summon, the life tree's level never
# lower, and every stored time readable.
# First, a few kills fall in the first start on a save holding integers past 32 bits: the
# save must then hold each either as it was or as its correction, and the next start must
# read the corrected value and leave it in the file.
# Usage: tests/durability/kill_bot.sh HERODICE_BINARY [KILLS]   (200 by hand, 50 in CI)
set -uo pipefail
binary=${1:?usage: kill_bot.sh HERODICE_BINARY [KILLS]}
kills=${2:-200}
command -v sqlite3 >/dev/null || { echo "kill_bot: needs the sqlite3 command"; exit 2; }
work=$(mktemp -d)
save="$work/save.db"
bot=""
cleanup() {
    if [ -n "$bot" ] && kill -0 "$bot" 2>/dev/null; then
        kill -KILL "$bot" 2>/dev/null
        wait "$bot" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "kill $round: $*"
    failures=$((failures + 1))
}

# key<TAB>value of every row: integers as numbers, texts as they are.
dump() {
    sqlite3 -separator $'\t' "$1" \
        "SELECT key, CASE kind WHEN 0 THEN int_value ELSE text_value END FROM kv ORDER BY key"
}

# Every value in its range. A month is one lap of the 38 squares, a year five months.
check_ranges() {
    awk -F'\t' '
        function bad(why) { print "  " $1 "=" $2 ": " why; status = 1 }
        $1 ~ /^(MONEY|DIAMONDS|POWER|NORMALASSETS|NICEASSETS)$/ && $2 < 0 { bad("negative") }
        $1 == "PLAYTIMES" && ($2 < 0 || $2 > 100000) { bad("energy out of range") }
        $1 == "LEVEL" && $2 < 1 { bad("level below 1") }
        $1 == "YEAR" && $2 < 1 { bad("year below 1") }
        $1 == "MONTH" && ($2 < 1 || $2 > 5) { bad("month out of 1..5") }
        $1 == "DAY" && ($2 < 1 || $2 > 38) { bad("day out of 1..38 (a lap of the board)") }
        $1 == "LIFE_LEVEL" && ($2 < 1 || $2 > 10) { bad("tree level out of 1..10") }
        $1 ~ /^WarcraftCardData[0-9]+$/ && $2 < 0 { bad("negative card count") }
        $1 ~ /^WarcraftCardData[0-9]+$/ && (substr($1, 17) + 0 > 29) { bad("no such card") }
        $1 ~ /^WAKEUP_.*LEVEL$/ && ($2 < 0 || $2 > 999) { bad("boost level out of 0..999") }
        END { exit status }' "$1"
}

# The save beside the bot's ledger, after a kill; before and after this round.
check_ledger() {
    awk -F'\t' '
        function bad(why) { print "  " why; status = 1 }
        function total(side, key,   sum, c) {
            sum = 0
            for (c in causes) sum += side[causes[c] "_" key] + 0
            return sum
        }
        BEGIN { split("start dice choice panel revive wait", causes, " ") }
        FNR == 1 { file++ }
        file == 1 { b[$1] = $2; next }
        { a[$1] = $2 }
        END {
            split("DIAMONDS MONEY POWER", resources, " ")
            for (r in resources) {
                res = resources[r]
                if (("BOTLEDGER_SEEN_" res) in a && a["BOTLEDGER_SEEN_" res] != a[res])
                    bad("the ledger last saw " res "=" a["BOTLEDGER_SEEN_" res] " but the save holds " a[res] ": a kill split them")
            }
            for (k in a) {
                if (k ~ /^BOTLEDGER_MARK_/ && a[k] + 0 > 1)
                    bad("reward mark " substr(k, 16) " was paid " a[k] " times")
                if (k ~ /^BOTLEDGER_/) ledger[substr(k, 11)] = a[k]
            }
            for (k in b) if (k ~ /^BOTLEDGER_/) earlier[substr(k, 11)] = b[k]
            # A new game clears the save but not the ledger: nothing to compare then.
            if (!("BOTLEDGER_NEWGAMES" in b) || b["BOTLEDGER_NEWGAMES"] != a["BOTLEDGER_NEWGAMES"]) exit status
            for (r in resources) {
                res = resources[r]
                if (!(res in b) || !("BOTLEDGER_SEEN_" res in b)) continue
                booked = (total(ledger, res "_EARNED") - total(ledger, res "_PAID")) - \
                         (total(earlier, res "_EARNED") - total(earlier, res "_PAID"))
                if (a[res] - b[res] != booked)
                    bad(res " went from " b[res] " to " a[res] " but the ledger booked " booked)
            }
            if (ledger["start_DIAMONDS_EARNED"] + 0 != earlier["start_DIAMONDS_EARNED"] + 0 ||
                ledger["start_MONEY_EARNED"] + 0 != earlier["start_MONEY_EARNED"] + 0)
                bad("starting the game credited diamonds or money")
            lost = 0
            for (k in b) if (k ~ /^WarcraftCardData[0-9]+$/ && a[k] + 0 < b[k] + 0) lost += b[k] - a[k]
            summoned = ledger["panel_CARDS_PAID"] - earlier["panel_CARDS_PAID"]
            if (lost > summoned) bad(lost " cards were lost, " summoned " spent on summons")
            if (total(ledger, "CARDS_PAID") - ledger["panel_CARDS_PAID"] != total(earlier, "CARDS_PAID") - earlier["panel_CARDS_PAID"])
                bad("cards were spent outside a panel")
            if (a["LIFE_LEVEL"] + 0 < b["LIFE_LEVEL"] + 0)
                bad("the life tree went back from level " b["LIFE_LEVEL"] " to " a["LIFE_LEVEL"])
            exit status
        }' "$1" "$2"
}

# Every stored time (text under a key that names a time) decodes to a date this game can
# have reached: 100-ns ticks since year 1 in the low 62 bits, the kind in the top two.
check_times() {
    sqlite3 -separator $'\t' "$1" "SELECT key, text_value FROM kv WHERE kind = 1" | awk -F'\t' '
        function bad(why) { print "  " $1 "=\"" $2 "\": " why; status = 1 }
        $1 !~ /(TIME|Time|time)$|^FixedTimeCallback|^ONDAYCALLBACK|^TIMECONTROLLER|ToLoadads$/ { next }
        $1 == "DIETIME" && $2 == "" { next }   # not dead
        $2 !~ /^-?[0-9]+$/ { bad("not a stored time"); next }
        {
            v = $2 + 0
            if (v < 0) v += 2 ^ 64
            year = (v % (2 ^ 62)) / 864000000000 / 365.2425 + 1
            if (year < 2000 || year > 2200) bad("the year " int(year))
        }
        END { exit status }'
}

# What may only grow, from the save before this round to the save after the kill. A new
# game (the bot may start one from the settings) clears everything, by the rules.
check_no_step_back() {
    awk -F'\t' '
        function bad(why) { print "  " why; status = 1 }
        BEGIN { calendar = ENVIRON["CHECK_CALENDAR"] != "no" }
        FNR == 1 { file++ }
        file == 1 { before[$1] = $2; next }
        { after[$1] = $2 }
        END {
            b = before["YEAR"] * 10000 + before["MONTH"] * 100 + before["DAY"]
            a = after["YEAR"] * 10000 + after["MONTH"] * 100 + after["DAY"]
            if (calendar && a < b) bad("the calendar went back from " b " to " a)
            for (key in before) {
                if (key ~ /^WAKEUP_.*LEVEL$/ && after[key] + 0 < before[key] + 0)
                    bad(key " went back from " before[key] " to " after[key])
                # Card counts are left out: a summon takes five of three cards, and within
                # one round cards are won, summoned with and won again, so a count that fell
                # says nothing about a lost write. Their range is checked above.
                # The same mission (title and start) only counts up: N of "N/M" in its text.
                if (key ~ /^Mission[0-9]+content$/) {
                    slot = substr(key, 1, length(key) - length("content"))
                    if (before[slot "title"] == after[slot "title"] &&
                        before[slot "createTime"] == after[slot "createTime"] &&
                        match(before[key], /[0-9]+\//) && (n = substr(before[key], RSTART, RLENGTH - 1)) != "" &&
                        match(after[key], /[0-9]+\//) && substr(after[key], RSTART, RLENGTH - 1) + 0 < n + 0)
                        bad(slot " progress went back: \"" before[key] "\" to \"" after[key] "\"")
                }
            }
            exit status
        }' "$1" "$2"
}

# Integers a 32-bit reading gets wrong, and the value the game must read for each: the
# nearest 32-bit integer, then the owner's range (none of these is ever negative).
wide_rows="UPDATE kv SET int_value = 2147483648 WHERE key = 'MONEY';
UPDATE kv SET int_value = 9223372036854775807 WHERE key = 'DIAMONDS';
UPDATE kv SET int_value = -9223372036854775808 WHERE key = 'POWER';
INSERT OR REPLACE INTO kv VALUES('WarcraftCardData3', 0, 2147483647, NULL);"
wide_keys="'MONEY', 'DIAMONDS', 'POWER', 'WarcraftCardData3'"
corrected() {
    sqlite3 -separator $'\t' "$1" "SELECT key, max(0, min(max(int_value, -2147483648), 2147483647))
        FROM kv WHERE key IN ($wide_keys) ORDER BY key"
}
first_start_kills=$(( kills / 10 > 5 ? kills / 10 : 5 ))
first="$work/first.db"
for round in $(seq 1 "$first_start_kills"); do
    rm -f "$first" "$first-wal" "$first.lock"
    "$binary" bot --presses 1 --seed "$round" --store "$first" >/dev/null 2>&1 ||
        { fail "the bot could not make a save to start on"; break; }
    sqlite3 "$first" "$wide_rows"
    "$binary" bot --presses 1000000000 --seed "$round" --autowin 2 --store "$first" \
        >/dev/null 2>"$work/stderr.txt" &
    bot=$!
    # Within the first start: the loading screen and the game screen's first frames.
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.02 + r / 32767 * 0.6 }')"
    kill -KILL "$bot" 2>/dev/null
    wait "$bot" 2>/dev/null
    bot=""
    rm -f "$work/check.db" "$work/check.db-wal"
    cp "$first" "$work/check.db"
    [ ! -e "$first-wal" ] || cp "$first-wal" "$work/check.db-wal"
    result=$(sqlite3 "$work/check.db" "PRAGMA integrity_check" 2>&1)
    [ "$result" = "ok" ] || { fail "first start: integrity check: $result"; break; }
    # Whatever the kill left, the next start reads it brought into range and leaves that.
    expected=$(corrected "$work/check.db")
    read_back=$(printf 'frames 2\nkey DIAMONDS\nkey MONEY\nkey POWER\nkey WarcraftCardData3\n' |
        "$binary" --headless --store "$work/check.db" --script - 2>/dev/null |
        sed -n 's/^\([A-Za-z0-9]*\)=int:\(-\{0,1\}[0-9]*\)$/\1\t\2/p' | LC_ALL=C sort)
    [ "$read_back" = "$expected" ] ||
        fail "first start: the next start read $(echo $read_back) where $(echo $expected) was due"
    left=$(sqlite3 -separator $'\t' "$work/check.db" \
        "SELECT key, int_value FROM kv WHERE key IN ($wide_keys) ORDER BY key")
    [ "$left" = "$read_back" ] ||
        fail "first start: the next start read $(echo $read_back) but left $(echo $left)"
done
echo "kill_bot: $first_start_kills kills in a first start on integers past 32 bits"

strategies=(random greedy cautious)
: >"$work/before.tsv"
for round in $(seq 1 "$kills"); do
    strategy=${strategies[$((round % 3))]}
    # Every battle won, but in every fourth round: a lost one sets the calendar back a year
    # by the rules, which would hide a lost frame from the calendar check.
    autowin=2
    [ $((round % 4)) -ne 0 ] || autowin=0
    "$binary" bot --presses 1000000000 --seed "$round" --strategy "$strategy" --autowin "$autowin" \
        --ledger --store "$save" \
        >"$work/years.txt" 2>"$work/stderr.txt" &
    bot=$!
    # Anywhere from the loading screen to a few seconds of play.
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", 0.1 + r / 32767 * 2.9 }')"
    kill -KILL "$bot" 2>/dev/null
    wait "$bot" 2>/dev/null
    bot=""

    if compgen -G "$save.corrupt-*" >/dev/null; then
        fail "the save was moved aside: $(grep -m1 'moved it' "$work/stderr.txt")"
        break
    fi
    [ -e "$save" ] || continue  # killed before the store was made
    # A copy with its log, so the check does not fold the log into the save itself.
    rm -f "$work/check.db" "$work/check.db-wal"
    cp "$save" "$work/check.db"
    [ ! -e "$save-wal" ] || cp "$save-wal" "$work/check.db-wal"
    result=$(sqlite3 "$work/check.db" "PRAGMA integrity_check" 2>&1)
    if [ "$result" != "ok" ]; then
        fail "integrity check: $result"
        break
    fi
    if ! dump "$work/check.db" >"$work/after.tsv" 2>"$work/dump.err"; then
        # Killed before the first commit made the table: an empty store is still whole.
        grep -q "no such table" "$work/dump.err" || fail "cannot read the save: $(cat "$work/dump.err")"
        continue
    fi
    check_ranges "$work/after.tsv" || fail "a value out of range"
    check_times "$work/check.db" || fail "a stored time is unreadable"
    if [ -s "$work/before.tsv" ]; then
        check_ledger "$work/before.tsv" "$work/after.tsv" || fail "the save and the bot's ledger disagree"
    fi
    # A year the bot printed was saved before it was printed.
    printed=$(awk '/^year / { sub(":", "", $2); y = $2 } END { print y + 0 }' "$work/years.txt")
    saved=$(awk -F'\t' '$1 == "YEAR" { print $2 }' "$work/after.tsv")
    # (A lost fight may have set it back since, by the rules.)
    if [ "$autowin" -eq 2 ] && [ "$printed" -gt 0 ] && [ "${saved:-0}" -lt "$printed" ]; then
        fail "the bot printed year $printed, the save holds year ${saved:-none}"
    fi
    # A new game during the round shows as a printed year lower than one before it.
    new_game=$(awk '/^year / { sub(":", "", $2); if ($2 + 0 < last) n = 1; last = $2 + 0 } END { print n + 0 }' "$work/years.txt")
    [ "$(awk -F'\t' '$1 == "BOTLEDGER_NEWGAMES" { print $2 }' "$work/before.tsv")" = \
        "$(awk -F'\t' '$1 == "BOTLEDGER_NEWGAMES" { print $2 }' "$work/after.tsv")" ] || new_game=1
    if [ -s "$work/before.tsv" ] && [ "$new_game" -eq 0 ]; then
        calendar=yes
        [ "$autowin" -eq 2 ] || calendar=no
        CHECK_CALENDAR=$calendar check_no_step_back "$work/before.tsv" "$work/after.tsv" ||
            fail "a value stepped back"
    fi
    cp "$work/after.tsv" "$work/before.tsv"
done

# The save, killed that often, still plays.
if [ "$failures" -eq 0 ]; then
    if ! "$binary" bot --presses 50 --seed 1 --strategy cautious --store "$save" \
        >"$work/years.txt" 2>"$work/stderr.txt"; then
        echo "after the last kill the bot cannot play on: $(tail -n 3 "$work/stderr.txt")"
        failures=$((failures + 1))
    fi
    if compgen -G "$save.corrupt-*" >/dev/null; then
        echo "after the last kill the save was moved aside"
        failures=$((failures + 1))
    fi
fi
echo "kill_bot: $kills kills, $failures failures, the save at year $(awk -F'\t' '$1 == "YEAR" { print $2 }' "$work/before.tsv")"
[ "$failures" -eq 0 ]
