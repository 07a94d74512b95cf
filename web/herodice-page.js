// The page around the game: one tab holds the save, the game's files load, and the save is
// written out when the page is hidden or left.
'use strict';

const status = document.getElementById('status');
const notice = document.getElementById('notice');
const canvas = document.getElementById('canvas');

function showStatus(text) {
  status.textContent = text;
  status.hidden = false;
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
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => { if (text) showStatus('正在载入…'); },
  herodiceProblem: (text) => showStatus(text),
  herodiceNotice: (text) => { notice.textContent = text; notice.hidden = false; },
  herodiceMirror: mirrorGame,
  herodiceStarted: () => {
    status.hidden = true;
    document.body.dataset.started = 'yes';
    canvas.focus();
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
  showStatus('正在载入…');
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

// One tab plays one save: the Web Lock is held for as long as this page lives. A second tab
// waits for it and starts when the first one closes.
function holdTheSave() {
  if (navigator.locks) {
    navigator.locks.request('herodice-save', { ifAvailable: true }, (lock) => {
      if (lock) {
        startGame();
        return new Promise(() => {});
      }
      showStatus(kAnotherTab);
      document.body.dataset.waiting = 'another-tab';
      navigator.locks.request('herodice-save', () => {
        delete document.body.dataset.waiting;
        startGame();
        return new Promise(() => {});
      });
      return undefined;
    });
    return;
  }
  // Without Web Locks (a page not served securely): ask the other tabs, and play if none
  // answers.
  if (typeof BroadcastChannel === 'undefined') {
    startGame();
    return;
  }
  const channel = new BroadcastChannel('herodice-save');
  let answered = false;
  channel.onmessage = (event) => {
    if (event.data === 'playing') answered = true;
  };
  channel.postMessage('anyone-playing');
  setTimeout(() => {
    if (answered) {
      showStatus(kAnotherTab.split('\n')[0] + '\n请关闭那个标签页后刷新这里。');
      return;
    }
    channel.onmessage = (event) => {
      if (event.data === 'anyone-playing') channel.postMessage('playing');
    };
    startGame();
  }, 300);
}

holdTheSave();

if ('serviceWorker' in navigator && window.isSecureContext) {
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    console.warn('herodice: no offline copy', error);
  });
}
