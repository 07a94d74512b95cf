// Plays the browser build in headless Chromium: the board comes up, the dice is pressed by
// a tap, a choice is answered, the page is reloaded and the hero's record comes back from
// IndexedDB; a second tab is kept off the save; screenshots at 960x640 and 390x844; the page
// passes axe's accessibility rules at both sizes and its copy for screen readers plays;
// driver scripts replayed in the page leave the stores the desktop's replays leave; and a
// save a newer version wrote is refused with a notice and left as it is.
//
// node play.mjs URL OUT_DIR HERODICE_BINARY SCRIPT...
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumArgs, chromiumPath, find, kRecord, putSave, record, settled, tap, text, waitShown } from './page.mjs';
import { playByTouch } from './touch.mjs';

const [url, outDir, herodice, ...scripts] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures += 1;
}

const args = chromiumArgs();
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

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's rules (WCAG 2.1 A and AA and its best practices) over the whole page.
async function accessibilityViolations(page) {
  await page.evaluate(axeSource);
  const results = await page.evaluate(() => axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
  }));
  return results.violations.map((v) => `${v.id} (${v.nodes.length}): ${v.help}`);
}

async function readerText(page, selector) {
  return page.$eval(selector, (element) => element.textContent);
}

// Presses the reader's button for the named object once it is offered, answering first any
// choice that holds the dice.
async function readerPress(page, name) {
  const until = Date.now() + 15000;
  while (Date.now() < until) {
    const offered = await page.$$eval('#reader-buttons button', (buttons) => buttons.map((b) => b.dataset.name));
    const pick = offered.includes(name) ? name : offered.find((n) => /^eventbut/.test(n));
    if (pick) {
      await page.$eval(`#reader-buttons button[data-name="${pick}"]`, (button) => button.click());
      await new Promise((resolve) => setTimeout(resolve, 300));
      if (pick === name) return;
    } else {
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  }
  throw new Error(`the reader never offered ${name}`);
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

  // What a screen reader is given: the status, the story and the buttons, which press.
  const violations = await accessibilityViolations(page);
  check(violations.length === 0, `axe finds no violation at 960x640 ${JSON.stringify(violations)}`);
  const viewport = await page.$eval('meta[name=viewport]', (meta) => meta.content);
  check(!/user-scalable|maximum-scale/.test(viewport), `the page can be zoomed (${viewport})`);
  const heardEnergy = await readerText(page, '#reader-status');
  check(heardEnergy.includes(played.playtimes_txt), `the reader's status has the energy (${played.playtimes_txt})`);
  check((await readerText(page, '#reader-story')).length > 0, 'the reader has the story');
  await readerPress(page, 'dice_btn');
  await new Promise((resolve) => setTimeout(resolve, 2500));
  const pressed = await text(page, 'playtimes_txt');
  check(pressed !== played.playtimes_txt, `the reader's dice button rolls (${pressed})`);
  check((await readerText(page, '#reader-status')).includes(pressed), 'the reader hears the new energy');
  await readerPress(page, 'cards_but');
  await waitShown(page, 'cards_panel').catch(() => {});
  await new Promise((resolve) => setTimeout(resolve, 500));
  const panelButtons = await page.$$eval('#reader-buttons button', (buttons) => buttons.map((b) => b.dataset.name));
  check(!panelButtons.includes('dice_btn') && panelButtons.length > 0,
        `an open panel offers only its own buttons (${panelButtons.join(' ')})`);
  await page.keyboard.press('Escape');
  await new Promise((resolve) => setTimeout(resolve, 500));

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
  const phoneViolations = await accessibilityViolations(phone);
  check(phoneViolations.length === 0, `axe finds no violation at 390x844 ${JSON.stringify(phoneViolations)}`);
  const energyAfter = await text(phone, 'playtimes_txt');
  await tap(phone, 'dice_btn');
  await new Promise((resolve) => setTimeout(resolve, 2500));
  const phoneEnergy = await text(phone, 'playtimes_txt');
  check(phoneEnergy !== energyAfter, 'the dice works by touch on a phone held upright');
  // The walk may still be on its way to a square that pays: the money is read once it
  // has stood still for a while and the save has been copied.
  let phoneMoney = await text(phone, 'money_txt');
  for (let wait = 0; wait < 20; ++wait) {
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const now = await text(phone, 'money_txt');
    if (now === phoneMoney) break;
    phoneMoney = now;
  }
  await settled(phone);

  // Fresh games by touch on an upright phone, a phone on its side and the desktop, each
  // with its screenshots.
  const deadHero = path.join(path.dirname(new URL(import.meta.url).pathname), 'dead_hero.txt');
  const deadSave = () => {
    const file = path.join(outDir, 'dead_hero.db');
    fs.rmSync(file, { force: true });
    execFileSync(herodice, ['--headless', '--script', deadHero, '--store', file], { stdio: 'pipe' });
    return Array.from(fs.readFileSync(file));
  };
  for (const [width, height, isPhone] of [[390, 844, true], [844, 390, true], [960, 640, false]]) {
    await playByTouch({ browser, url, outDir, width, height, phone: isPhone, deadSave, check,
      accessibilityViolations });
  }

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

  // A save a newer version wrote (a kind this one cannot read under MONEY) is not played:
  // the page says so and names the key, and the save in IndexedDB keeps every byte. In a
  // profile of its own, so the save above plays on offline below.
  const newerProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'herodice-web-newer-'));
  const newerBrowser = await puppeteer.launch({ executablePath: chromiumPath(), args, userDataDir: newerProfile });
  try {
    const first = await newerBrowser.newPage();
    await openGame(first, url);
    await waitShown(first, 'dice_btn');
    await settled(first);
    await first.close();
    const newerFile = path.join(outDir, 'newer.db');
    fs.rmSync(newerFile, { force: true });
    execFileSync('sqlite3', [newerFile,
      'CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, ' +
      "text_value TEXT) WITHOUT ROWID; INSERT INTO kv VALUES('LEVEL', 0, 3, NULL); " +
      "INSERT INTO kv VALUES('MONEY', 7, 5, NULL);"]);
    const newerBytes = Array.from(fs.readFileSync(newerFile));
    // The page's own origin without the game, to reach its IndexedDB.
    const files = await newerBrowser.newPage();
    await files.goto(new URL('manifest.webmanifest', url).href);
    const saveFile = (bytes) => putSave(files, bytes);
    check((await saveFile(newerBytes)) !== null, 'the first start left a save in IndexedDB');
    const refused = await newerBrowser.newPage();
    await refused.goto(url);
    await refused.waitForFunction(() => {
      const status = document.querySelector('#status');
      return !status.hidden && status.textContent.includes('更新版本');
    }, { timeout: 60000 });
    const notice = await refused.$eval('#status', (status) => status.textContent);
    check(notice.includes('MONEY'), `a newer version's save is refused, naming the key (${notice.split('\n')[0]})`);
    check(!(await refused.$('body[data-started]')), 'the game does not start on it');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await refused.close();
    const left = await saveFile(null);
    check(JSON.stringify(left) === JSON.stringify(newerBytes), 'the refused save keeps every byte');
  } finally {
    await newerBrowser.close();
    fs.rmSync(newerProfile, { recursive: true, force: true });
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
