// The browser build played in Debian's Chromium (headless) through playwright-core: the page is
// served on localhost, the game is pressed and thrown at through the canvas with real pointer
// input, and what must last is looked for after a reload. Run by scripts/web/test.sh.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  launch, openPage, serve, gameState, waitForState, press, pressButton, storedPrefs, repo,
  shotsDir,
} from './support.mjs';

let server;
let browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const atTitle = (s) => s.gameState === 'Prepare' && !s.buttons?.playBtn?.error;

// Throws through the canvas whenever a knife is ready and its way up is clear, until `done`;
// a failed run is skipped and restarted, as a player would.
async function playUntil(page, done, timeout = 90000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const state = await gameState(page, 'SkipBtn,restartBtn,playBtn');
    if (done(state)) return state;
    if (state.gameState === 'Playing' && state.readyToThrow && state.pathClear) {
      await press(page, state.tap);
    } else if (state.gameState === 'Revive' && !state.buttons.SkipBtn.error) {
      await press(page, state.buttons.SkipBtn);
    } else if (state.gameState === 'GameOver' && !state.buttons.restartBtn.error) {
      await press(page, state.buttons.restartBtn);
    } else if (state.gameState === 'Prepare' && !state.buttons.playBtn.error) {
      await press(page, state.buttons.playBtn);
    }
    await page.waitForTimeout(60);
  }
  throw new Error(`the game did not get there in ${timeout} ms: ${page.lines.slice(-10).join('\n')}`);
}

test('a level thrown through the canvas is finished, the next starts, and a closed tab or a reload keeps the coins and the highest level', async () => {
  const { context, page } = await openPage(browser);
  await page.goto(server.url);
  const title = await waitForState(page, atTitle, { buttons: 'playBtn', what: 'title form' });
  const firstLevel = title.currentState;

  await pressButton(page, 'playBtn');
  await waitForState(page, (s) => s.gameState === 'Playing', { what: 'play' });
  assert.equal(await page.evaluate(() => Module.SDL2?.audioContext?.state), 'running',
               'the press on Play starts the sound');
  const next = await playUntil(page, (s) => s.gameState === 'Playing' && s.currentState > firstLevel);
  assert.equal(next.currentState, firstLevel + 1);
  await page.waitForTimeout(1500);  // past the new level's fade-in, for the picture
  await page.screenshot({ path: join(shotsDir, 'next-level.png') });

  // Every write is in local storage when it returns: a tab closed at once loses nothing.
  await page.close({ runBeforeUnload: false });
  const reopened = await context.newPage();
  reopened.lines = [];
  reopened.on('console', (message) => reopened.lines.push(message.text()));
  await reopened.goto(server.url);
  const kept = await waitForState(reopened, atTitle, { buttons: 'playBtn', what: 'title in a new tab' });
  assert.equal(kept.coins, next.coins);
  assert.equal(kept.highestState, next.highestState);
  assert.ok(kept.highestState > firstLevel);

  await reopened.reload();
  const again = await waitForState(reopened, atTitle, { buttons: 'playBtn', what: 'title after reload' });
  assert.equal(again.coins, next.coins);
  assert.equal(again.highestState, next.highestState);
  await reopened.screenshot({ path: join(shotsDir, 'title-after-reload.png') });
  await context.close();
});

test('a touch presses Play in a letterboxed window of any shape, and the picture follows a resize', async () => {
  const { context, page } = await openPage(browser, { viewport: { width: 900, height: 500 }, hasTouch: true });
  await page.goto(server.url);
  const title = await waitForState(page, atTitle, { buttons: 'playBtn', what: 'title form' });
  // The canvas fills the wide window; the portrait picture sits in its middle between bars.
  assert.deepEqual([title.canvas.width, title.canvas.height], [900, 500]);
  const pictureWidth = 500 * 1080 / 1920;
  assert.ok(Math.abs(title.buttons.playBtn.x - 450) < 2, `Play at ${title.buttons.playBtn.x}`);
  assert.ok(title.tap.x > 450 - pictureWidth / 2 && title.tap.x < 450 + pictureWidth / 2);
  await page.screenshot({ path: join(shotsDir, 'wide-window.png') });

  await page.setViewportSize({ width: 400, height: 900 });
  const tall = await waitForState(page, (s) => s.canvas?.width === 400 && s.canvas?.height === 900,
                                  { buttons: 'playBtn', what: 'the resized canvas' });
  const box = await page.locator('#canvas').boundingBox();
  const size = [tall.canvas.width, tall.canvas.height];
  await page.touchscreen.tap(box.x + tall.buttons.playBtn.x * box.width / size[0],
                             box.y + tall.buttons.playBtn.y * box.height / size[1]);
  await waitForState(page, (s) => s.gameState === 'Playing', { what: 'play after a touch' });
  await context.close();
});

test('a share link opens in a new tab and the game stays', async () => {
  const { context, page } = await openPage(browser);
  // No internet here: the new tab's address is what counts.
  await context.route(/^https:/, (route) => route.fulfill({ body: 'elsewhere' }));
  await page.goto(server.url);
  await waitForState(page, atTitle, { buttons: 'playBtn', what: 'title form' });
  const opened = context.waitForEvent('page', { timeout: 10000 });
  await pressButton(page, 'TwitterShareBtn');
  const tab = await opened;
  await tab.waitForLoadState();
  assert.match(tab.url(), /^https:\/\/twitter\.com\/intent\/tweet\?text=/);
  assert.equal(page.url(), server.url);
  assert.equal((await gameState(page)).gameState, 'Prepare');
  await context.close();
});

test('the second ad network hands its events from its worker thread to the game', async () => {
  const { context, page } = await openPage(browser);
  await page.goto(`${server.url}?seed=3&ads=auto`);
  // Its SDK loads on a web worker; the load's outcome reaches the game through its queue.
  await waitForState(page, (s) => s.ads?.google?.interstitial === true, { what: 'a loaded interstitial' });
  assert.ok(page.lines.includes('log: HandleInterstitialLoaded event received'), page.lines.join('\n'));
  await context.close();
});

test('stored preferences the game cannot read do not lock it, and their bytes are kept aside', async () => {
  const cases = [
    { name: 'cut short', text: '{"MORVANT_COINS": 120, "HIGH' },
    { name: 'not an object', text: '[1, 2, 3]' },
    { name: 'bytes that are not text', text: '\u00ff\u00fe\u0000\u0001' },
  ];
  for (const { name, text } of cases) {
    const { context, page } = await openPage(browser);
    await page.goto(server.url);
    await waitForState(page, atTitle, { buttons: 'playBtn', what: 'first title' });
    await page.evaluate((t) => localStorage.setItem('Rimblade/prefs.json', t), text);
    await page.reload();
    const state = await waitForState(page, atTitle, { buttons: 'playBtn', what: `title (${name})` });
    assert.equal(state.highestState, 1, name);
    const aside = await page.evaluate(() => localStorage.getItem('Rimblade/prefs.json.bad-1'));
    assert.equal(aside, text, `${name}: the stored bytes are kept aside as they were`);
    await context.close();
  }
});

test('the same seed plays the same levels natively and in the browser', async () => {
  const levels = 2;
  const native = join(repo, 'build/debug/app/rimblade');
  const dataDir = mkdtempSync(join(tmpdir(), 'rimblade-seed-'));
  const nativeLines = execFileSync(native, ['--headless', '--seed', '9', '--autoplay=0.1',
                                            '--levels', String(levels), '--data-dir', dataDir],
                                   { encoding: 'utf8' })
    .split('\n').filter((line) => line.startsWith('level: '));
  assert.ok(nativeLines.length > levels, nativeLines.join('\n'));  // a failed attempt among them

  // A small window: the fixed step goes as fast as the browser draws frames.
  const { context, page } = await openPage(browser, { viewport: { width: 270, height: 480 } });
  await page.goto(`${server.url}?seed=9&autoplay=0.1&levels=${levels}`);
  await page.waitForFunction(() => document.body.dataset.ended === '1', null, { timeout: 120000 });
  const browserLines = page.lines.filter((line) => line.startsWith('level: '));
  assert.deepEqual(browserLines, nativeLines);
  await context.close();
});

test('the page says why the game cannot start', async () => {
  const cases = [
    { name: 'a browser without WebAssembly', noWasm: true, isolated: true, says: /needs a browser with WebAssembly/ },
    { name: 'served without isolation', noWasm: false, isolated: false, says: /cross-origin isolated/ },
  ];
  for (const { name, noWasm, isolated, says } of cases) {
    const where = isolated ? server : await serve({ isolated: false });
    const { context, page } = await openPage(browser);
    if (noWasm) {
      await page.addInitScript(() => { delete globalThis.WebAssembly; });
    }
    await page.goto(where.url);
    await page.waitForFunction(() => document.body.dataset.failed === '1', null, { timeout: 20000 });
    // Whatever the loader does next, the reason stays on the page.
    await page.waitForTimeout(1500);
    assert.match(await page.textContent('#message'), says, name);
    await context.close();
    if (where !== server) where.close();
  }
});
