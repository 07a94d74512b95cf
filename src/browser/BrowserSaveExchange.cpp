#include "browser/BrowserSaveExchange.h"

#include <emscripten.h>

#include <cstdio>

#include "backends/browser/BrowserStorage.h"
#include "engine/base/Log.h"
#include "engine/clock/DeviceClock.h"
#include "engine/store/ImportedSave.h"
#include "engine/store/SaveFileCheck.h"
#include "engine/store/Store.h"
#include "hero/FloatingMessages.h"
#include "save/GameKeys.h"
#include "time/Countdown.h"
#include "ui/ScreenRegistry.h"

namespace {

// Outside the save's folder: neither is ever copied to IndexedDB.
constexpr const char* kExportFile = "/tmp/herodice-export.db";

// clang-format off
EM_JS(void, download_file, (const char* path, const char* name), {
    const file = UTF8ToString(path);
    const bytes = FS.readFile(file);
    FS.unlink(file);
    Module.herodiceDownload(UTF8ToString(name), bytes);
});

EM_JS(void, pick_file, (), {
    Module.herodicePickFile();
});

EM_JS(int, page_persist_state, (), {
    return Module.herodicePersistState ? Module.herodicePersistState() : 0;
});
// clang-format on

// As the page counts them (web/herodice-page.js).
enum PersistState { kAsking = 0, kGranted = 1, kDenied = 2, kUnavailable = 3 };

void tell(const std::string& text, bool warning) {
    Object* message = warning ? FloatingMessages::showWarning(text) : FloatingMessages::show(text);
    if (Countdown* countdown = message != nullptr ? message->findComponent<Countdown>() : nullptr) {
        countdown->setTimeBeforeDisable(6);
    }
}

std::string refusal(const SaveFileCheck::Result& check) {
    using Verdict = SaveFileCheck::Verdict;
    switch (check.verdict) {
        case Verdict::Damaged:
            return "这个文件已损坏（不是 SQLite 数据库，或完整性检查没有通过）";
        case Verdict::NotASave:
            return "它不是勇者骰子的存档（里面没有存档的 kv 表）";
        case Verdict::Newer:
            return "它由更新版本的游戏写入（" + check.detail + "），此版本读不懂";
        case Verdict::TheSaveItself:
            return "这个文件就是当前的存档";
        case Verdict::Unreadable:
        case Verdict::Fine:
            break;
    }
    return "文件读不出来";
}

}  // namespace

BrowserSaveExchange::BrowserSaveExchange(Store& store, const DeviceClock& clock,
                                         std::filesystem::path save)
    : store_(store), clock_(clock), save_(std::move(save)) {}

void BrowserSaveExchange::exportSave() {
    const DateTime today = clock_.now();
    char name[40];
    std::snprintf(name, sizeof name, "herodice-save-%04d-%02d-%02d.db", today.year(), today.month(),
                  today.day());
    try {
        store_.exportTo(kExportFile);
    } catch (const StoreError& error) {
        Log::write(std::string("export: ") + error.what());
        tell("导出失败：存档写不出来", true);
        return;
    }
    download_file(kExportFile, name);
    tell(std::string("存档已导出为 ") + name, false);
}

void BrowserSaveExchange::importSave() {
    if (!BrowserStorage::kept()) {
        tell("这个浏览器不让本页保存数据，导入的存档无法保留", true);
        return;
    }
    if (restarting_) {
        return;
    }
    pick_file();
}

void BrowserSaveExchange::filePicked(const std::filesystem::path& file, const std::string& name) {
    const SaveFileCheck::Result check = SaveFileCheck::examine(file, save_, GameKeys::used);
    if (!check.fine()) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        Log::write("import: " + name + " refused: " + check.detail);
        tell("没有导入 " + name + "：" + refusal(check), true);
        return;
    }
    try {
        ImportedSave::stage(file, save_);
    } catch (const std::filesystem::filesystem_error& error) {
        Log::write(std::string("import: ") + error.what());
        tell("导入失败：文件放不进存档的位置", true);
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    restarting_ = true;
    // Everything played so far goes into the save that becomes the backup.
    store_.commitAll();
    store_.checkpoint();
    tell("正在导入 " + name + "，游戏马上重新开始…", false);
    BrowserStorage::persistThenReload();
}

void BrowserSaveExchange::restartRefused() {
    restarting_ = false;
    ImportedSave::unstage(save_);
    BrowserStorage::persist();
    tell("没有导入：浏览器的存储放不下它，当前的存档没有改动", true);
}

void BrowserSaveExchange::tellWhenShown() {
    if (!tellImported_ || ScreenRegistry::find() == nullptr) {
        return;
    }
    tellImported_ = false;
    tell("已导入存档；原来的存档留作备份（" + ImportedSave::backupFile(save_).filename().string() +
             "）",
         false);
}

std::string BrowserSaveExchange::keepingNote() const {
    if (!BrowserStorage::kept()) {
        return "存档：这个浏览器不让本页保存数据，关闭页面后进度会丢失";
    }
    if (BrowserStorage::failing()) {
        return "存档：没能写进浏览器的存储（空间不够？），请清理空间或导出存档";
    }
    switch (page_persist_state()) {
        case kGranted:
            return "存档：浏览器已答应长期保留，不会为腾空间而清除它";
        case kDenied:
            return "存档：浏览器没有答应长期保留，空间紧张时可能清除它，请不时导出存档";
        case kUnavailable:
            return "存档：不是 HTTPS 的页面无法请浏览器长期保留，请不时导出存档";
        default:
            return "存档：正在请浏览器长期保留…";
    }
}
