// Plays a fresh game by touch at one size of screen, in a browser context of its own (a save
// of its own): the first-start hint, a roll, a battle, a choice, four menu panels opened and
// closed, the page's accessibility, a phone's safe area kept clear, and the death panel of a
// save whose hero lies dead; a screenshot of each, named after the size.
import fs from 'node:fs';
import path from 'node:path';
import { find, pause, putSave, settled, tap, text, waitShown } from './page.mjs';

// Checks known to fail until the layouts they wait on are built, each with its reason: they
// are printed as KNOWN rather than failing the test, and a known check that passes is
// printed as FIXED, to be taken off this list. Every panel has its phone forms now.
const kKnownFaults = new Map();

function checkKnowing(check) {
  return (ok, what) => {
    const known = kKnownFaults.get(what);
    if (known === undefined) {
      check(ok, what);
    } else {
      console.log(`${ok ? 'FIXED (take it off the known faults)' : 'KNOWN'}: ${what}: ${known}`);
    }
  };
}

// Menu buttons, the panels they open and the buttons that close them.
const kPanels = [
  ['cards_but', 'cards_panel', 'cards_close'],
  ['missions_but', 'missions_panel', 'missions_close'],
  ['shop_but', 'shop_panel', 'shop_close'],
  ['settings_but', 'settings_panel', 'settings_close'],
];
// What must keep clear of a notch and a home bar: the top bar, and the pieces a thumb
// presses at the bottom.
const kKeptClear = ['status_bar', 'settings_but', 'dice_btn', 'auto_roll_btn', 'cards_but',
  'missions_but', 'shop_but'];

// An upright phone's notch and home bar (an iPhone's, in CSS pixels), given to the page's
// probe of the safe area as a browser would; a landscape phone has them at its sides.
function insetsFor(width, height) {
  return height > width ? { top: 47, right: 0, bottom: 34, left: 0 }
    : { top: 0, right: 47, bottom: 21, left: 47 };
}

// Where the named object lies on the page, in CSS pixels.
async function cssBox(page, name) {
  const found = await find(page, name);
  const scale = await page.$eval('#canvas', (canvas) => canvas.getBoundingClientRect().width / canvas.width);
  return { ...found, left: found.x * scale, top: found.y * scale, right: (found.x + found.w) * scale,
    bottom: (found.y + found.h) * scale };
}

// deadSave() gives the bytes of a save whose hero died a moment ago.
export async function playByTouch({ browser, url, outDir, width, height, phone, deadSave,
  accessibilityViolations, check: checkAll }) {
  const check = checkKnowing(checkAll);
  const size = `${width}x${height}`;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log(`page error (${size}): ${error.message}`));
    await page.setViewport({ width, height, hasTouch: true, isMobile: phone,
      deviceScaleFactor: phone ? 2 : 1 });
    const insets = phone ? insetsFor(width, height) : null;
    if (insets) {
      await page.evaluateOnNewDocument((sides) => {
        document.addEventListener('DOMContentLoaded', () => {
          const style = document.createElement('style');
          style.textContent = `#safe-area { padding: ${sides.top}px ${sides.right}px ` +
            `${sides.bottom}px ${sides.left}px !important; }`;
          document.head.append(style);
        });
      }, insets);
    }
    await page.goto(`${url}?seed=7`);
    await page.waitForSelector('body[data-started]', { timeout: 60000 });

    // The first-start hint, by touch; the sound opens at that first touch, not before.
    await waitShown(page, 'first_hint');
    const soundBefore = await page.evaluate(() => Boolean(Module.SDL2 && Module.SDL2.audioContext));
    check(!soundBefore, `${size}: no sound is opened before the first touch`);
    await page.screenshot({ path: path.join(outDir, `hint-${size}.png`) });
    await tap(page, 'first_hint_skip');
    check(!(await find(page, 'first_hint')).shown, `${size}: the first-start hint closes by a tap`);
    const soundAfter = await page.evaluate(() => Boolean(Module.SDL2 && Module.SDL2.audioContext));
    check(soundAfter, `${size}: the first touch opens the sound`);
    await page.screenshot({ path: path.join(outDir, `board-${size}.png`) });

    const turned = await page.$eval('#canvas', (canvas) => canvas.width > canvas.height) !== (width > height);
    check(!turned, `${size}: the board is not turned`);
    if (insets) {
      for (const name of kKeptClear) {
        const box = await cssBox(page, name);
        // Within half a CSS pixel: the canvas's pixels are rounded to the device's.
        const clear = box.top > insets.top - 0.5 && box.left > insets.left - 0.5 &&
          box.bottom < height - insets.bottom + 0.5 && box.right < width - insets.right + 0.5;
        check(clear, `${size}: ${name} keeps clear of the notch and the home bar ` +
          `(${Math.round(box.left)},${Math.round(box.top)} to ${Math.round(box.right)},${Math.round(box.bottom)})`);
      }
    }

    // Turned the other way round, a phone keeps its size but its notch changes sides: here
    // the left inset goes and the right one grows, with no resize of the page. The board is
    // built again clear of the new insets.
    if (insets && width > height) {
      const moved = { top: 0, right: 80, bottom: 21, left: 0 };
      await page.evaluate((sides) => {
        const style = document.createElement('style');
        style.textContent = `#safe-area { padding: ${sides.top}px ${sides.right}px ` +
          `${sides.bottom}px ${sides.left}px !important; }`;
        document.head.append(style);
      }, moved);
      const clearOf = (box, sides) => box.top > sides.top - 0.5 && box.left > sides.left - 0.5 &&
        box.bottom < height - sides.bottom + 0.5 && box.right < width - sides.right + 0.5;
      let followed = false;
      for (let wait = 0; wait < 100 && !followed; ++wait) {
        const dice = await find(page, 'dice_btn');
        followed = dice.found && dice.shown && clearOf(await cssBox(page, 'dice_btn'), moved);
        if (!followed) await pause(100);
      }
      check(followed, `${size}: the dice follows the safe area when its insets move`);
      for (const name of kKeptClear) {
        const box = await cssBox(page, name);
        check(clearOf(box, moved), `${size}: ${name} keeps clear of the moved safe area ` +
          `(${Math.round(box.left)},${Math.round(box.top)} to ${Math.round(box.right)},${Math.round(box.bottom)})`);
      }
      await page.screenshot({ path: path.join(outDir, `board-moved-safe-area-${size}.png`) });
    }

    // Rolls by touch until a battle was fought and an event's choice answered.
    const energy = await text(page, 'playtimes_txt');
    let answered = false;
    let fought = false;
    for (let roll = 0; roll < 20 && !(answered && fought); ++roll) {
      await tap(page, 'dice_btn');
      await pause(2500);
      if (!fought && (await text(page, 'Proess_Text')).includes('战斗开始')) {
        await page.screenshot({ path: path.join(outDir, `battle-${size}.png`) });
        fought = true;
      }
      const choice = await find(page, 'eventbut1');
      if (!answered && choice.found && choice.shown) {
        await page.screenshot({ path: path.join(outDir, `choice-${size}.png`) });
        await tap(page, 'eventbut1');
        answered = true;
      }
    }
    check((await text(page, 'playtimes_txt')) !== energy, `${size}: a tap on the dice rolls`);
    check(fought, `${size}: a battle was fought`);
    check(answered, `${size}: a choice was answered by a tap`);

    for (const [button, panel, close] of kPanels) {
      await tap(page, button);
      const opened = await waitShown(page, panel).then(() => true, () => false);
      check(opened, `${size}: ${button} opens ${panel} by a tap`);
      if (!opened) continue;
      await pause(300);
      await page.screenshot({ path: path.join(outDir, `${panel}-${size}.png`) });
      await tap(page, close);
      check(!(await find(page, panel)).shown, `${size}: ${close} closes ${panel} by a tap`);
    }

    const violations = await accessibilityViolations(page);
    check(violations.length === 0, `${size}: axe finds no violation ${JSON.stringify(violations)}`);

    // A save whose hero lies dead opens on the death panel.
    await settled(page);
    await page.close();
    const files = await context.newPage();
    await files.goto(new URL('manifest.webmanifest', url).href);
    check((await putSave(files, deadSave())) !== null, `${size}: the touch game left a save`);
    await files.close();
    const dead = await context.newPage();
    await dead.setViewport({ width, height, hasTouch: true, isMobile: phone, deviceScaleFactor: phone ? 2 : 1 });
    await dead.goto(url);
    await dead.waitForSelector('body[data-started]', { timeout: 60000 });
    const died = await waitShown(dead, 'die_panel').then(() => true, () => false);
    check(died, `${size}: a dead hero's save opens on the death panel`);
    await pause(500);
    await dead.screenshot({ path: path.join(outDir, `death-${size}.png`) });
    await dead.close();
  } finally {
    await context.close();
  }
}
