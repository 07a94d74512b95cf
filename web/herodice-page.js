// The page around the game: one tab holds the save (web/save-lease.js), the game's files
// load, the save is written out when the page is hidden or left, the browser is asked to keep
// it, and the player is told when it is not being kept.
'use strict';

const loading = document.getElementById('loading');
const status = document.getElementById('status');
const notice = document.getElementById('notice');
const canvas = document.getElementById('canvas');

function showStatus(text) {
  loading.hidden = true;
  status.textContent = text;
  status.hidden = false;
}

// What the game tells about its storage, by the names it gives them.
const kNotices = {
  'not-kept': '这个浏览器不让本页保存数据（无痕模式，或禁止了网站数据？），进度无法保留：关闭页面后就会丢失。',
  'storage-full': '浏览器的存储空间已满，进度现在没有保存下来！请清理浏览器的空间（删掉别的网站数据），或在 设置 里 导出存档。游戏会一直重试。',
  'copy-failed': '浏览器拒绝写入存档，进度现在没有保存下来！请在 设置 里 导出存档。游戏会一直重试。',
  'copy-restored': '存档又能保存了，进度已经保存好。',
};
let noticeTimer = 0;
// The board stands above the notice, never under it: its bottom row stays in sight. The game
// hears of its new size as of any other.
function fitCanvasToNotice() {
  canvas.style.height = notice.hidden ? '' : `calc(100dvh - ${notice.offsetHeight}px)`;
  window.dispatchEvent(new Event('resize'));
}
function showNotice(name) {
  clearTimeout(noticeTimer);
  notice.textContent = kNotices[name] || name;
  notice.dataset.notice = name;
  notice.hidden = false;
  fitCanvasToNotice();
  if (name === 'copy-restored') {
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
      delete notice.dataset.notice;
      fitCanvasToNotice();
    }, 5000);
  }
}
window.addEventListener('resize', (event) => {
  if (event.isTrusted && !notice.hidden) fitCanvasToNotice();
});

// Lasting storage: a browser may clear a site's data to make room unless asked not to. The
// game's settings say what the browser answered (0 asking, 1 granted, 2 denied, 3 no way to
// ask, as on a page not served securely).
let persistState = 0;
function askToKeepTheSave() {
  if (!navigator.storage || !navigator.storage.persist) {
    persistState = 3;
    return;
  }
  navigator.storage.persisted()
    .then((persisted) => persisted || navigator.storage.persist())
    .then((granted) => { persistState = granted ? 1 : 2; }, () => { persistState = 2; });
}

// Export hands the save to the browser as a download.
function downloadFile(name, bytes) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/vnd.sqlite3' }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Import: the file picked is written where the game reads it, outside the save's folder.
function pickFile() {
  const input = document.createElement('input');
  input.type = 'file';
  input.accept = '.db,.sqlite,.sqlite3,application/vnd.sqlite3,application/x-sqlite3';
  input.onchange = () => {
    const file = input.files && input.files[0];
    if (!file) return;
    file.arrayBuffer().then((buffer) => {
      const path = '/tmp/herodice-import.db';
      FS.writeFile(path, new Uint8Array(buffer));
      Module.ccall('herodice_import_picked', null, ['string', 'string'], [path, file.name]);
    }, (error) => console.warn('herodice: the picked file could not be read', error));
  };
  input.click();
}

// Tests ask in the address for a seed (?seed=N), or for a page that only replays scripts
// (?replay).
const query = new URLSearchParams(location.search);
const seed = query.get('seed');
const pageArguments = query.has('replay') ? ['--replay']
  : seed && /^[0-9]+$/.test(seed) ? ['--seed', seed] : [];

// The game as a screen reader hears it: the status, the story, the open panel's texts and
// the buttons it can press now, with each new message read out politely.
const reader = {
  status: document.getElementById('reader-status'),
  story: document.getElementById('reader-story'),
  panel: document.getElementById('reader-panel'),
  buttons: document.getElementById('reader-buttons'),
  messages: document.getElementById('reader-messages'),
  lastButtons: '',
  spoken: new Set(),
};

function fillList(list, texts, tag) {
  list.replaceChildren(...texts.map((text) => {
    const item = document.createElement(tag);
    item.textContent = text;
    return item;
  }));
}

function mirrorGame(json) {
  const shown = JSON.parse(json);
  fillList(reader.status, shown.status, 'li');
  reader.story.textContent = shown.story;
  fillList(reader.panel, shown.panel, 'p');
  // Buttons are made again only when they change, so a reader's place among them holds.
  const buttons = JSON.stringify(shown.buttons);
  if (buttons !== reader.lastButtons) {
    reader.lastButtons = buttons;
    reader.buttons.replaceChildren(...shown.buttons.map(([name, text]) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = text;
      button.dataset.name = name;
      button.addEventListener('click', () => {
        Module.ccall('herodice_press', 'number', ['string'], [name]);
      });
      return button;
    }));
  }
  // A message is read once, when it appears.
  const onScreen = new Set(shown.messages);
  for (const text of shown.messages) {
    if (!reader.spoken.has(text)) {
      const line = document.createElement('p');
      line.textContent = text;
      reader.messages.append(line);
      while (reader.messages.childElementCount > 5) reader.messages.firstElementChild.remove();
    }
  }
  reader.spoken = onScreen;
}

var Module = {
  canvas: canvas,
  arguments: pageArguments,
  preRun: [waitForTheHold],
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  herodiceProblem: (text) => showStatus(text),
  herodiceNotice: showNotice,
  herodiceMirror: mirrorGame,
  herodicePersistState: () => persistState,
  herodiceDownload: downloadFile,
  herodicePickFile: pickFile,
  // The game drew its first frame.
  herodiceStarted: () => {
    loading.hidden = true;
    status.hidden = true;
    document.body.dataset.started = 'yes';
    canvas.focus();
    keepAnOfflineCopy();
  },
  onAbort: () => showStatus('游戏出错停止了。\n请刷新页面，进度已保存到上一步。'),
};

// The game keeps its frame in the canvas and draws again only what changed (a second of
// the clock, not the whole board): the canvas must keep its pixels from frame to frame.
// It draws flat pictures, so it needs no depth or stencil buffer beside them.
const getContext = canvas.getContext.bind(canvas);
canvas.getContext = (type, attributes) => getContext(type, /webgl/.test(type)
  ? { ...attributes, preserveDrawingBuffer: true, depth: false, stencil: false }
  : attributes);

function startGame() {
  const script = document.createElement('script');
  script.src = 'herodice.js';
  script.onerror = () => showStatus('游戏文件载入失败。\n请检查网络后刷新页面。');
  document.body.appendChild(script);
}

// The save is written after every frame that changed it; these cover the changes that wait
// for a quiet moment (a town's growth) when the tab goes away.
function saveNow() {
  if (Module._herodice_page_hidden) {
    Module._herodice_page_hidden();
  }
}
window.addEventListener('pagehide', saveNow);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') saveNow();
});

const kAnotherTab = '勇者骰子已经在另一个标签页里开着。\n关闭那个标签页后，这里会自动开始。';
const kTakenOver = '勇者骰子在另一个标签页里接着玩了，这里不再保存。\n正在等那个标签页关闭…';

// The game's files load while the page waits for its hold on the save; the game itself
// starts only once the hold is taken (emscripten waits on a run dependency until then).
let saveHeld = false;
let releaseTheStart = null;
function waitForTheHold() {
  if (saveHeld) return;
  Module.addRunDependency('herodice-save-hold');
  releaseTheStart = () => Module.removeRunDependency('herodice-save-hold');
}

function holdTheSave() {
  herodiceHold.take(() => {
    delete document.body.dataset.waiting;
    askToKeepTheSave();
    saveHeld = true;
    if (releaseTheStart) releaseTheStart();
    releaseTheStart = null;
  }, () => {
    showStatus(kAnotherTab);
    document.body.dataset.waiting = 'another-tab';
  }, () => {
    // Another tab took the save over while this one slept: this one waits behind it again.
    showStatus(kTakenOver);
    document.body.dataset.waiting = 'taken-over';
    location.reload();
  });
}

// A page brought back from the back-forward cache gave its hold up as it went.
window.addEventListener('pageshow', (event) => {
  if (event.persisted) location.reload();
});

// The game's sound opens at the player's first touch, click or key, inside its event: the
// browser lets no sound play before one, and opening it at the start would hold the page.
function openTheSound() {
  if (Module._herodice_first_gesture && Module._herodice_first_gesture()) {
    for (const name of kGestures) window.removeEventListener(name, openTheSound, true);
  }
}
const kGestures = ['pointerdown', 'touchend', 'keydown', 'click'];
for (const name of kGestures) window.addEventListener(name, openTheSound, true);

// The game's files (1.6 MB over the network) are asked for once the page has painted its
// copy of the loading screen, so that paint waits for none of them: asked for with the page,
// they would share a phone's slow line with its own scripts and picture. Two frames, as a
// paint reaches the screen a frame after it is made.
function afterFirstPaint(then) {
  requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(then, 0)));
}

afterFirstPaint(() => {
  startGame();
  holdTheSave();
});

// The offline copy is made once the game runs: made at once, the service worker's copy of
// every file would share the line with the game's own first download (and the game's
// requests would then only ask whether the copy is still current).
let offlineCopyAsked = false;
function keepAnOfflineCopy() {
  if (offlineCopyAsked || !('serviceWorker' in navigator) || !window.isSecureContext) return;
  offlineCopyAsked = true;
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    console.warn('herodice: no offline copy', error);
  });
}
