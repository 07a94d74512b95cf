/*
 * Sets the key found unreadable in a save into a fixed Chinese refusal.
 */
#include "shell/NewerSaveNotice.h"

std::string NewerSaveNotice::text(std::string_view key) {
    return "这个存档由更新版本的游戏写入（其中的 " + std::string(key) +
           " 是此版本读不懂的数据），此版本无法打开它。\n存档没有任何改动；请安装新版本的游戏再玩"
           "。";
}
