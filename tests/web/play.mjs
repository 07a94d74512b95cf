// Plays the browser build in headless Chromium: the board comes up, the dice is pressed by
// a tap, a choice is answered, the page is reloaded and the hero's record comes back from
// IndexedDB; a second tab is kept off the save; screenshots at 960x640 and 390x844; and
// driver scripts replayed in the page leave the stores the desktop's replays leave.
//
// node play.mjs URL OUT_DIR HERODICE_BINARY SCRIPT...
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, outDir, herodice, ...scripts] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures += 1;
}

function chromiumPath() {
  if (process.env.HERODICE_CHROMIUM) return process.env.HERODICE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set HERODICE_CHROMIUM');
}

const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'herodice-web-'));
const browser = await puppeteer.launch({ executablePath: chromiumPath(), args, userDataDir: profile });

// Set when the game says the page's origin did not answer its clock.
let clockFromDevice = false;

async function openGame(page, address) {
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.text().includes("the device's clock keeps time")) clockFromDevice = true;
  });
  await page.goto(address);
  await page.waitForSelector('body[data-started]', { timeout: 60000 });
}

async function find(page, name) {
  return page.evaluate((n) => JSON.parse(Module.ccall('herodice_find', 'string', ['string'], [n])), name);
}

async function waitShown(page, name, timeout = 20000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    const found = await find(page, name);
    if (found.found && found.shown) return found;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${name} never showed`);
}

// A tap in the middle of the named object, in the page's coordinates.
async function tap(page, name) {
  const found = await waitShown(page, name);
  const box = await page.$eval('#canvas', (canvas) => {
    const rect = canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top, scaleX: rect.width / canvas.width, scaleY: rect.height / canvas.height };
  });
  const x = box.left + (found.x + found.w / 2) * box.scaleX;
  const y = box.top + (found.y + found.h / 2) * box.scaleY;
  await page.touchscreen.tap(x, y);
  await new Promise((resolve) => setTimeout(resolve, 300));
}

async function text(page, name) {
  return (await waitShown(page, name)).text;
}

const kRecord = ['playtimes_txt', 'money_txt', 'level_txt', 'gametime_txt', 'normalAssets_txt'];
async function record(page) {
  const values = {};
  for (const name of kRecord) values[name] = await text(page, name);
  return values;
}

async function settled(page) {
  await page.waitForFunction(() => Module._herodice_saving() === 0, { timeout: 10000 });
}

try {
  // The board, by touch.
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 640, hasTouch: true });
  // How each of the game's files came: scripts/web writes compressed copies, the server
  // sends the one the browser accepts.
  const encodings = new Map();
  page.on('response', (response) => {
    const file = new URL(response.url()).pathname.split('/').pop();
    encodings.set(file, response.headers()['content-encoding'] || 'identity');
  });
  await openGame(page, `${url}?seed=7`);
  await waitShown(page, 'dice_btn');
  for (const file of ['herodice.wasm', 'herodice.data', 'herodice.js']) {
    check(encodings.get(file) === 'br', `${file} came compressed by brotli (${encodings.get(file)})`);
  }
  await tap(page, 'first_hint_skip');
  check(!(await find(page, 'first_hint')).shown, 'the first-start hint closes by a tap');
  const before = await record(page);
  check(before.playtimes_txt.includes('100/100'), `full energy at the start (${before.playtimes_txt})`);
  await page.screenshot({ path: path.join(outDir, 'board-960x640.png') });

  // The dice by a tap until a battle was fought and an event's choice answered.
  let answered = false;
  let fought = false;
  for (let roll = 0; roll < 20 && !(answered && fought); ++roll) {
    await tap(page, 'dice_btn');
    await new Promise((resolve) => setTimeout(resolve, 2500));
    if (!fought && (await text(page, 'Proess_Text')).includes('战斗开始')) {
      await page.screenshot({ path: path.join(outDir, 'battle-960x640.png') });
      fought = true;
    }
    const choice = await find(page, 'eventbut1');
    if (!answered && choice.found && choice.shown) {
      await page.screenshot({ path: path.join(outDir, 'event-960x640.png') });
      await tap(page, 'eventbut1');
      answered = true;
    }
  }
  check(fought, 'a battle was fought');
  check(answered, 'an event offered a choice and it was answered by a tap');
  const clock = await text(page, 'show_Text');
  check(clock.startsWith('网络时间 ') && !clockFromDevice,
        `the network clock is the page's origin's (${clock})`);
  await new Promise((resolve) => setTimeout(resolve, 2500));
  const played = await record(page);
  check(played.playtimes_txt !== before.playtimes_txt, `the presses spent energy (${played.playtimes_txt})`);
  await page.screenshot({ path: path.join(outDir, 'played-960x640.png') });

  // A panel.
  await tap(page, 'cards_but');
  await page.screenshot({ path: path.join(outDir, 'panel-960x640.png') });
  await page.keyboard.press('Escape');
  await new Promise((resolve) => setTimeout(resolve, 500));

  // A second tab waits for the first.
  const second = await browser.newPage();
  await second.goto(url);
  await second.waitForSelector('body[data-waiting="another-tab"]', { timeout: 20000 });
  const told = await second.$eval('#status', (status) => status.textContent);
  check(told.includes('另一个标签页'), `a second tab says the game is open elsewhere (${told.split('\n')[0]})`);
  await second.close();

  // Reload: the record comes back from IndexedDB.
  const kept = await record(page);
  await settled(page);
  await page.reload();
  await page.waitForSelector('body[data-started]', { timeout: 60000 });
  await waitShown(page, 'dice_btn');
  const reloaded = await record(page);
  for (const name of kRecord) {
    if (name === 'playtimes_txt') continue;  // energy may have grown back meanwhile
    check(reloaded[name] === kept[name], `${name} kept across a reload (${reloaded[name]})`);
  }
  check(reloaded.playtimes_txt !== before.playtimes_txt, `energy spent is kept (${reloaded.playtimes_txt})`);

  // A phone held upright.
  const phone = await browser.newPage();
  await page.close();
  await phone.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await openGame(phone, url);
  await waitShown(phone, 'dice_btn');
  await phone.screenshot({ path: path.join(outDir, 'board-390x844.png') });
  const energyAfter = await text(phone, 'playtimes_txt');
  await tap(phone, 'dice_btn');
  await new Promise((resolve) => setTimeout(resolve, 2500));
  const phoneEnergy = await text(phone, 'playtimes_txt');
  check(phoneEnergy !== energyAfter, 'the dice works by touch on a phone held upright');
  await settled(phone);
  const phoneMoney = await text(phone, 'money_txt');

  // The same scripts leave the same stores in the browser and on the desktop.
  await phone.close();
  const replays = await browser.newPage();
  await openGame(replays, `${url}?replay`);
  for (const script of scripts) {
    const name = path.basename(script, '.txt');
    const source = fs.readFileSync(script, 'utf8');
    const result = await replays.evaluate((text, file) => {
      const answer = Module.ccall('herodice_replay', 'string', ['string', 'string'], [text, file]);
      return { answer, bytes: Array.from(FS.readFile(file)) };
    }, source, `/tmp/${name}.db`);
    const status = result.answer.split('\n')[0];
    check(status === '0', `${name} replays in the browser (status ${status})`);
    if (status !== '0') console.log(result.answer.split('\n').slice(-15).join('\n'));
    const browserStore = path.join(outDir, `${name}.browser.db`);
    fs.writeFileSync(browserStore, Buffer.from(result.bytes));
    const desktopStore = path.join(outDir, `${name}.desktop.db`);
    fs.rmSync(desktopStore, { force: true });
    try {
      execFileSync(herodice, ['--headless', '--script', script, '--store', desktopStore], { stdio: 'pipe' });
    } catch (error) {
      check(false, `${name} replays on the desktop: ${error.stderr}`);
    }
    const dump = (file) => execFileSync('sqlite3', [file, 'SELECT key, kind, int_value, text_value FROM kv ORDER BY key'], { encoding: 'utf8' });
    const inBrowser = dump(browserStore);
    const onDesktop = dump(desktopStore);
    const rows = inBrowser.trim().split('\n').length;
    check(inBrowser === onDesktop, `${name}: the browser's store equals the desktop's (${rows} rows)`);
  }

  // Offline once loaded: with the server gone, the service worker's copy plays on.
  if (process.env.HERODICE_SERVER_PID) {
    await replays.evaluate(() => navigator.serviceWorker.ready);
    process.kill(Number(process.env.HERODICE_SERVER_PID));
    await new Promise((resolve) => setTimeout(resolve, 500));
    const offline = await browser.newPage();
    await replays.close();
    await offline.setViewport({ width: 960, height: 640, hasTouch: true });
    await openGame(offline, url);
    // The record shows once the game screen has read the save.
    let energy = '';
    for (let wait = 0; wait < 50 && energy !== phoneEnergy; ++wait) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      energy = await text(offline, 'playtimes_txt');
    }
    check(energy === phoneEnergy, `the game starts offline from the service worker's copy, its save kept (${energy})`);
    const money = await text(offline, 'money_txt');
    check(money === phoneMoney, `the money is there offline too (${money})`);
    await offline.screenshot({ path: path.join(outDir, 'offline-960x640.png') });
  }
} catch (error) {
  check(false, `${error.message}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failures === 0 ? 0 : 1);
