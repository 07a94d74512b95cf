// What the browser tests share: the machine's Chromium, and reaching the game's objects in a
// page by their names (herodice_find) to read them and tap them.
import fs from 'node:fs';
import path from 'node:path';

export function chromiumPath() {
  if (process.env.HERODICE_CHROMIUM) return process.env.HERODICE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set HERODICE_CHROMIUM');
}

export function chromiumArgs(extra = []) {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
    ...extra];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function find(page, name) {
  return page.evaluate((n) => JSON.parse(Module.ccall('herodice_find', 'string', ['string'], [n])), name);
}

export async function waitShown(page, name, timeout = 20000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    const found = await find(page, name);
    if (found.found && found.shown) return found;
    await pause(100);
  }
  throw new Error(`${name} never showed`);
}

// A tap in the middle of the named object, in the page's coordinates.
export async function tap(page, name) {
  const found = await waitShown(page, name);
  const box = await page.$eval('#canvas', (canvas) => {
    const rect = canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top, scaleX: rect.width / canvas.width, scaleY: rect.height / canvas.height };
  });
  const x = box.left + (found.x + found.w / 2) * box.scaleX;
  const y = box.top + (found.y + found.h / 2) * box.scaleY;
  await page.touchscreen.tap(x, y);
  await pause(300);
}

export async function text(page, name) {
  return (await waitShown(page, name)).text;
}

export const kRecord = ['playtimes_txt', 'money_txt', 'level_txt', 'gametime_txt', 'normalAssets_txt'];
export async function record(page) {
  const values = {};
  for (const name of kRecord) values[name] = await text(page, name);
  return values;
}

// Every change of the save has reached IndexedDB.
export async function settled(page) {
  await page.waitForFunction(() => Module._herodice_saving() === 0, { timeout: 10000 });
}

// Replaces the save in the page's IndexedDB with `bytes` (its journal files dropped) and
// returns what it held, or with null only reads it; null when there was none. The page must
// be of the game's origin without the game running (its manifest, say).
export async function putSave(page, bytes) {
  return page.evaluate(async (data) => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('/save');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const transaction = db.transaction(['FILE_DATA'], 'readwrite');
    const store = transaction.objectStore('FILE_DATA');
    const read = store.get('/save/save.db');
    let contents = null;
    read.onsuccess = () => {
      contents = read.result ? Array.from(read.result.contents) : null;
      if (data && read.result) {
        store.put({ ...read.result, timestamp: new Date(), contents: new Uint8Array(data) },
                  '/save/save.db');
        for (const suffix of ['-wal', '-shm', '-journal']) store.delete(`/save/save.db${suffix}`);
      }
    };
    await new Promise((resolve, reject) => {
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
    return contents;
  }, bytes);
}
