// The save in the browser, where the browser makes it hard: two tabs of a page not served
// securely (no Web Locks) opened together, storage too full to take a copy, storage blocked
// altogether, lasting storage granted or not, and export then import in the page.
//
// Each part plays on an origin of its own, so their saves never meet: names under
// herodice.test are mapped to the server's loopback address, and Chromium treats them as
// the insecure origins they are; names under localhost and the address itself are secure.
//
// node storage.mjs URL OUT_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumArgs, chromiumPath, find, pause, record, settled, tap, text, waitShown } from './page.mjs';

const [url, outDir, herodice] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const server = new URL(url);
const port = server.port;
const origin = (host) => `http://${host}:${port}`;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures += 1;
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'herodice-web-storage-'));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'herodice-web-files-'));
const browser = await puppeteer.launch({
  executablePath: chromiumPath(),
  args: chromiumArgs([`--host-resolver-rules=MAP *.herodice.test ${server.hostname}`]),
  userDataDir: profile,
});
const cdp = await browser.target().createCDPSession();

async function newPage(width = 960, height = 640) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport({ width, height, hasTouch: true });
  return page;
}

// The page's state once it settled: 'started', or why it waits.
// A tab in the background gets no frames: each is looked at in front, as a player would.
async function outcome(page, timeout = 30000) {
  await page.bringToFront();
  try {
    await page.waitForFunction(() => document.body.dataset.started || document.body.dataset.waiting,
      { timeout });
  } catch (error) {
    return `neither (${await page.$eval('#status', (status) => status.textContent)})`;
  }
  return page.evaluate(() => (document.body.dataset.started ? 'started' : document.body.dataset.waiting));
}

// A fresh save's board, past its first-start hint.
async function started(page, address) {
  await page.goto(address);
  await page.waitForSelector('body[data-started]', { timeout: 60000 });
  await waitShown(page, 'dice_btn');
  await tap(page, 'first_hint_skip');
}

// Presses the dice, answering the choices, and waits for the last walk to end.
async function roll(page, times) {
  for (let press = 0; press < times; ++press) {
    await tap(page, 'dice_btn');
    await pause(2500);
    const choice = await find(page, 'eventbut1');
    if (choice.found && choice.shown) await tap(page, 'eventbut1');
  }
  await pause(2500);
}

async function notice(page) {
  return page.$eval('#notice', (element) => ({
    name: element.hidden ? '' : element.dataset.notice || '',
    text: element.hidden ? '' : element.textContent,
  }));
}

async function waitNotice(page, name, timeout) {
  const until = Date.now() + timeout;
  for (;;) {
    const shown = await notice(page);
    if (shown.name === name || Date.now() > until) return shown;
    await pause(200);
  }
}

async function settingsNote(page) {
  await tap(page, 'settings_but');
  let note = '';
  for (let wait = 0; wait < 50; ++wait) {
    note = await text(page, 'storage_txt');
    if (!note.includes('正在')) break;
    await pause(100);
  }
  return note;
}

async function closeSettings(page) {
  await page.keyboard.press('Escape');
  await pause(300);
}

// The first message shown that holds every one of `parts`; messages of one moment queue
// on the board, each in its turn.
async function waitMessage(page, parts, timeout = 20000) {
  const wanted = [].concat(parts);
  const until = Date.now() + timeout;
  let last = '';
  while (Date.now() < until) {
    const found = await find(page, 'message_text');
    if (found.found && wanted.every((part) => found.text.includes(part))) return found.text;
    if (found.found) last = found.text;
    await pause(100);
  }
  return `no such message (last: ${last})`;
}

function sql(file, query) {
  return execFileSync('sqlite3', [file, query], { encoding: 'utf8' }).trim();
}

// The save as IndexedDB holds it, in a folder of its own, for sqlite3 to read.
async function keptSave(page, name) {
  const files = await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/save');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const rows = request.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      const kept = {};
      const cursor = rows.openCursor();
      cursor.onsuccess = () => {
        const row = cursor.result;
        if (!row) {
          resolve(kept);
          return;
        }
        if (row.value.contents) kept[row.key] = Array.from(row.value.contents);
        row.continue();
      };
    };
  }));
  const folder = fs.mkdtempSync(path.join(scratch, `${name}-`));
  for (const [file, bytes] of Object.entries(files)) {
    fs.writeFileSync(path.join(folder, path.basename(file)), Buffer.from(bytes));
  }
  return path.join(folder, 'save.db');
}

const keptInt = (file, key) => sql(file, `SELECT int_value FROM kv WHERE key = '${key}'`);
const dayOf = (gametime) => (/(\d+)日/.exec(gametime) || [])[1];

// An insecure origin, no Web Locks: the tabs share the save through the lease.
async function twoTabsShareNothing() {
  const address = `${origin('tabs.herodice.test')}/`;
  const first = await newPage();
  const second = await newPage();
  await Promise.all([first.goto(address), second.goto(address)]);
  const insecure = await first.evaluate(() => !isSecureContext && !navigator.locks);
  check(insecure, 'the page is an insecure origin without Web Locks');
  const states = [await outcome(first), await outcome(second)];
  // A tab that started late would still be a second player.
  await pause(2000);
  const settledStates = [await outcome(first), await outcome(second)];
  check(settledStates.filter((state) => state === 'started').length === 1 &&
        settledStates.includes('another-tab'),
        `of two tabs opened together one plays and one waits (${settledStates.join(', ')})`);
  check(states.join() === settledStates.join(), `the waiting tab stays waiting (${states.join(', ')})`);
  const [holder, waiting] = settledStates[0] === 'started' ? [first, second] : [second, first];
  await holder.bringToFront();
  await waitShown(holder, 'dice_btn');
  await tap(holder, 'first_hint_skip');
  await roll(holder, 3);
  const played = await record(holder);
  await settled(holder);
  await waiting.screenshot({ path: path.join(outDir, 'second-tab-insecure-960x640.png') });

  await holder.close();
  await waiting.bringToFront();
  await waiting.waitForSelector('body[data-started]', { timeout: 20000 });
  await waitShown(waiting, 'dice_btn');
  const taken = await record(waiting);
  check(taken.gametime_txt === played.gametime_txt && taken.playtimes_txt === played.playtimes_txt,
        `the waiting tab starts by itself when the first closes, on its save (${taken.gametime_txt})`);
  const note = await settingsNote(waiting);
  check(note.includes('HTTPS'), `settings say an insecure page cannot ask for lasting storage (${note})`);
  await closeSettings(waiting);
  await settled(waiting);
  await waiting.reload();
  check(await outcome(waiting, 20000) === 'started', 'a reloaded tab takes its own lease back at once');
  await waitShown(waiting, 'dice_btn');

  // A tab whose lease another took over (asleep past its end) writes nothing more.
  const before = keptInt(await keptSave(waiting, 'before-takeover'), 'PLAYTIMES');
  await waiting.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open('herodice-save-lease', 1);
    request.onsuccess = () => {
      const transaction = request.result.transaction('lease', 'readwrite');
      transaction.objectStore('lease').put({ owner: 'a-tab-that-took-over', until: Date.now() + 600000 }, 'save');
      transaction.oncomplete = resolve;
    };
  }));
  await tap(waiting, 'dice_btn');
  const after = await outcome(waiting, 20000).catch(() => 'nothing');
  await waiting.waitForSelector('body[data-waiting="another-tab"]', { timeout: 20000 }).catch(() => {});
  const state = await waiting.evaluate(() => document.body.dataset.waiting || document.body.dataset.started);
  check(state === 'another-tab', `a tab that lost the lease stops and waits behind the new holder (${after} then ${state})`);
  const kept = keptInt(await keptSave(waiting, 'after-takeover'), 'PLAYTIMES');
  check(kept === before, `the press after the takeover was not written over the new holder's save (${before} → ${kept})`);

  // Leases left behind: one whose end has passed (a tab that crashed) is taken at once; one
  // still running keeps a new tab waiting.
  const leases = [
    { name: 'ended', until: -1000, expected: 'started' },
    { name: 'running', until: 600000, expected: 'another-tab' },
  ];
  for (const lease of leases) {
    await waiting.evaluate((until) => new Promise((resolve) => {
      const request = indexedDB.open('herodice-save-lease', 1);
      request.onsuccess = () => {
        const transaction = request.result.transaction('lease', 'readwrite');
        transaction.objectStore('lease').put({ owner: 'a-tab-long-gone', until: Date.now() + until }, 'save');
        transaction.oncomplete = resolve;
      };
    }), lease.until);
    const tab = await newPage();
    await tab.goto(address);
    const got = await outcome(tab);
    check(got === lease.expected, `a lease ${lease.name} when a tab opens: ${got}`);
    await tab.close();
  }
  await waiting.close();
}

// Storage too small for the save (Chromium's quota override): the player is told at once,
// and the copy is tried again until it lands.
async function withQuota(page, host, quotaSize) {
  // The override needs the origin's storage to exist: a page of it first.
  await page.goto(`${host}/manifest.webmanifest`);
  const session = await page.createCDPSession();
  await session.send('Storage.overrideQuotaForOrigin', { origin: host, quotaSize });
  return session;
}

async function storageFull() {
  const host = origin('localhost');
  const page = await newPage();
  const session = await withQuota(page, host, 2048);
  await started(page, `${host}/`);
  const fresh = await record(page);
  await roll(page, 2);
  const told = await waitNotice(page, 'storage-full', 5000);
  check(told.name === 'storage-full' && told.text.includes('导出存档') && told.text.includes('空间'),
        `a full storage is told at once, with what to do (${told.text})`);
  await page.screenshot({ path: path.join(outDir, 'storage-full-960x640.png') });
  const note = await settingsNote(page);
  check(note.includes('没能写进'), `settings say the save is not being kept (${note})`);
  await page.screenshot({ path: path.join(outDir, 'storage-full-settings-960x640.png') });
  await closeSettings(page);
  const played = await record(page);
  check(played.playtimes_txt !== fresh.playtimes_txt, `the presses spent energy (${played.playtimes_txt})`);

  await session.send('Storage.overrideQuotaForOrigin', { origin: host });
  const restored = await waitNotice(page, 'copy-restored', 30000);
  check(restored.name === 'copy-restored', `with room again a retry keeps the save, and says so (${restored.text})`);
  await settled(page);
  await page.reload();
  await page.waitForSelector('body[data-started]', { timeout: 60000 });
  await waitShown(page, 'dice_btn');
  const reloaded = await record(page);
  check(reloaded.gametime_txt === played.gametime_txt && reloaded.money_txt === played.money_txt &&
        reloaded.playtimes_txt !== fresh.playtimes_txt,
        `what was played while storage was full is there after a reload (${reloaded.gametime_txt}, ${reloaded.playtimes_txt})`);
  await page.close();

  // On a phone held upright (a page of its own: a phone's viewport loads the page again).
  const phoneHost = origin('full-phone.localhost');
  const phone = await browser.newPage();
  await phone.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await withQuota(phone, phoneHost, 2048);
  await started(phone, `${phoneHost}/`);
  await roll(phone, 1);
  const phoneTold = await waitNotice(phone, 'storage-full', 5000);
  check(phoneTold.name === 'storage-full', 'a full storage is told on a phone too');
  await phone.screenshot({ path: path.join(outDir, 'storage-full-390x844.png') });
  await phone.close();
}

// IndexedDB refused as a browser refuses it with site data blocked, in each way it may.
const kBlockedStorage = [
  {
    name: 'indexedDB itself throws',
    script: () => Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('Access is denied for this document.', 'SecurityError'); },
    }),
  },
  {
    name: 'open() throws',
    script: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
    },
  },
  {
    name: 'open() fails',
    script: () => {
      IDBFactory.prototype.open = function() {
        const request = new EventTarget();
        Object.defineProperty(request, 'error', { value: new DOMException('denied', 'UnknownError') });
        setTimeout(() => {
          const event = new Event('error', { cancelable: true });
          request.dispatchEvent(event);
          if (request.onerror) request.onerror(event);
        }, 0);
        return request;
      };
    },
  },
];

async function storageBlocked() {
  let shot = false;
  for (const [index, blocked] of kBlockedStorage.entries()) {
    // Both ways of holding the save: Web Locks on a secure origin, the lease elsewhere.
    for (const host of [`blocked${index}.localhost`, `blocked${index}.herodice.test`]) {
      const page = await newPage();
      await page.evaluateOnNewDocument(blocked.script);
      let state;
      try {
        await page.goto(`${origin(host)}/`);
        state = await outcome(page, 30000);
      } catch (error) {
        state = `never started (${await page.$eval('#status', (status) => status.textContent)})`;
      }
      if (state !== 'started') {
        check(false, `${blocked.name} on ${host}: the game starts (${state})`);
        await page.close();
        continue;
      }
      await waitShown(page, 'dice_btn');
      await tap(page, 'first_hint_skip');
      const told = await notice(page);
      const before = await text(page, 'playtimes_txt');
      await tap(page, 'dice_btn');
      await pause(2500);
      const after = await text(page, 'playtimes_txt');
      check(told.name === 'not-kept' && after !== before,
            `${blocked.name} on ${host}: the game starts, says progress cannot be kept, and plays (${told.text})`);
      if (!shot) {
        shot = true;
        await page.screenshot({ path: path.join(outDir, 'storage-blocked-960x640.png') });
        const note = await settingsNote(page);
        check(note.includes('关闭页面后进度会丢失'), `settings say nothing is kept (${note})`);
        await page.screenshot({ path: path.join(outDir, 'storage-blocked-settings-960x640.png') });
        await closeSettings(page);
        await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
        await pause(800);
        await page.screenshot({ path: path.join(outDir, 'storage-blocked-390x844.png') });
      }
      await page.close();
    }
  }
}

// The game asks for lasting storage at its start, and settings say what the browser answered.
async function lastingStorage() {
  const cases = [
    { host: 'kept.localhost', grant: true, expected: '已答应' },
    { host: 'unkept.localhost', grant: false, expected: '没有答应' },
  ];
  for (const entry of cases) {
    if (entry.grant) {
      await cdp.send('Browser.grantPermissions', { origin: origin(entry.host), permissions: ['durableStorage'] });
    }
    const page = await newPage();
    await started(page, `${origin(entry.host)}/`);
    const note = await settingsNote(page);
    const persisted = await page.evaluate(() => navigator.storage.persisted());
    check(note.includes(entry.expected) && persisted === entry.grant,
          `lasting storage ${entry.grant ? 'granted' : 'not granted'}: settings say so (${note})`);
    await page.close();
  }
}

// Export, the refusals of files that are not saves, and an import that restarts the game.
async function exportThenImport() {
  const downloads = fs.mkdtempSync(path.join(scratch, 'downloads-'));
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const page = await newPage();
  await started(page, `${origin('exchange.localhost')}/`);
  await roll(page, 2);
  const exported = await record(page);
  await tap(page, 'settings_but');
  await page.screenshot({ path: path.join(outDir, 'settings-export-import-960x640.png') });
  await tap(page, 'export_but');
  const exportTold = await waitMessage(page, '存档已导出');
  let file = '';
  for (let wait = 0; wait < 100 && !file; ++wait) {
    file = fs.readdirSync(downloads).find((name) => /^herodice-save-\d{4}-\d\d-\d\d\.db$/.test(name)) || '';
    if (!file) await pause(100);
  }
  check(file !== '', `export downloads herodice-save-DATE.db (${file || fs.readdirSync(downloads).join(', ')}; ${exportTold})`);
  if (!file) return;
  const exportFile = path.join(downloads, file);
  check(sql(exportFile, 'PRAGMA integrity_check') === 'ok' &&
        keptInt(exportFile, 'DAY') === dayOf(exported.gametime_txt),
        `the download is the whole save (day ${keptInt(exportFile, 'DAY')})`);
  await closeSettings(page);
  await roll(page, 2);
  const replaced = await record(page);
  await settled(page);

  const damaged = path.join(scratch, 'damaged.db');
  const bytes = fs.readFileSync(exportFile);
  bytes.fill(0x5a, 1024, 2048);
  fs.writeFileSync(damaged, bytes);
  const foreign = path.join(scratch, 'notes.db');
  sql(foreign, "CREATE TABLE notes(title TEXT); INSERT INTO notes VALUES('勇者')");
  const notSqlite = path.join(scratch, 'diary.db');
  fs.writeFileSync(notSqlite, '勇者的日记：今天走了三格。\n'.repeat(200));
  const refusals = [
    { file: notSqlite, reason: '不是 SQLite' },
    { file: damaged, reason: '已损坏' },
    { file: foreign, reason: 'kv 表' },
  ];
  await page.evaluate(() => { window.herodiceSameDocument = true; });
  const importFile = async (chosen) => {
    await tap(page, 'settings_but');
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap(page, 'import_but')]);
    await chooser.accept([chosen]);
  };
  for (const refusal of refusals) {
    await importFile(refusal.file);
    const told = await waitMessage(page, [refusal.reason, path.basename(refusal.file)]);
    await closeSettings(page);
    const same = await page.evaluate(() => window.herodiceSameDocument === true);
    const now = await record(page);
    check(told.includes(refusal.reason) && told.includes(path.basename(refusal.file)) && same &&
          now.gametime_txt === replaced.gametime_txt,
          `${path.basename(refusal.file)} is refused with its reason, the game goes on (${told})`);
  }
  await page.screenshot({ path: path.join(outDir, 'import-refused-960x640.png') });

  const navigation = page.waitForNavigation({ timeout: 20000 });
  await importFile(exportFile);
  await navigation;
  await page.waitForSelector('body[data-started]', { timeout: 60000 });
  await waitShown(page, 'dice_btn');
  const imported = await record(page);
  const told = await waitMessage(page, '已导入存档');
  check(imported.gametime_txt === exported.gametime_txt && imported.playtimes_txt === exported.playtimes_txt,
        `the game restarts on the imported save (${imported.gametime_txt}; ${told})`);
  await page.screenshot({ path: path.join(outDir, 'imported-960x640.png') });
  const backup = path.join(scratch, 'backup.db');
  fs.writeFileSync(backup, Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/save/save.db.before-import')))));
  check(keptInt(backup, 'DAY') === dayOf(replaced.gametime_txt),
        `the save it replaced is kept as a backup (day ${keptInt(backup, 'DAY')})`);
  await settled(page);
  await page.reload();
  await page.waitForSelector('body[data-started]', { timeout: 60000 });
  await waitShown(page, 'dice_btn');
  const again = await record(page);
  check(again.gametime_txt === exported.gametime_txt, `the import is kept across a reload (${again.gametime_txt})`);
  if (herodice) await playedOnTheDesktopAndBack(page, exportFile);
  await page.close();
}

// The browser's export plays on the desktop, and the desktop's export of what was played
// there plays on in the browser with every key equal.
async function playedOnTheDesktopAndBack(page, exportFile) {
  const desktop = path.join(scratch, 'desktop');
  fs.mkdirSync(desktop, { recursive: true });
  const save = path.join(desktop, 'save.db');
  const settings = path.join(desktop, 'none.toml');
  fs.writeFileSync(settings, '');
  const run = (args, input) => execFileSync(herodice, ['--settings', settings, ...args],
    { input, stdio: ['pipe', 'pipe', 'pipe'], env: { ...process.env, XDG_STATE_HOME: desktop } });
  run(['import', exportFile, '--store', save]);
  check(keptInt(save, 'DAY') === keptInt(exportFile, 'DAY'),
        `the browser's export imports on the desktop (day ${keptInt(save, 'DAY')})`);
  run(['--headless', '--store', save, '--script', '-'],
      'clock 2027-01-05T08:00:00+08:00\nframes 60\nroll 3\nwait 5\npress escape\nroll 2\nwait 5\n');
  const back = path.join(scratch, 'from-the-desktop.db');
  run(['export', back, '--store', save]);
  check(Number(keptInt(back, 'DAY')) > Number(keptInt(exportFile, 'DAY')),
        `the desktop played on (day ${keptInt(exportFile, 'DAY')} to ${keptInt(back, 'DAY')})`);
  const navigation = page.waitForNavigation({ timeout: 20000 });
  await tap(page, 'settings_but');
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap(page, 'import_but')]);
  await chooser.accept([back]);
  await navigation;
  await page.waitForSelector('body[data-started]', { timeout: 60000 });
  await waitShown(page, 'dice_btn');
  const inBrowser = path.join(scratch, 'in-the-browser.db');
  fs.writeFileSync(inBrowser, Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/save/save.db')))));
  const rows = (file) => sql(file, 'SELECT key, kind, int_value, text_value FROM kv ORDER BY key');
  const desktopRows = rows(back);
  const browserRows = rows(inBrowser);
  check(desktopRows === browserRows,
        `the desktop's save plays on in the browser with every key equal (${desktopRows.split('\n').length} rows)`);
  if (desktopRows !== browserRows) {
    const a = new Set(desktopRows.split('\n'));
    console.log(browserRows.split('\n').filter((row) => !a.has(row)).slice(0, 10).join('\n'));
  }
}

const kParts = [twoTabsShareNothing, storageFull, storageBlocked, lastingStorage, exportThenImport];
try {
  for (const part of kParts.filter((each) => !process.env.HERODICE_WEB_PART || each.name === process.env.HERODICE_WEB_PART)) {
    try {
      await part();
    } catch (error) {
      check(false, `${part.name}: ${error.message}`);
    }
  }
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(scratch, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
