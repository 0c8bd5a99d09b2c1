// Figures of the browser build in headless Chromium (not part of the tests):
//   the time from the page's navigation to the title form ready to be pressed, over a few loads;
//   the frame time over a minute of the bot's play on the real clock (the intervals between the
//   browser's frames, and the time the game's own frame takes inside each).
// Needs build/web (scripts/web/build.sh):  node scripts/web/figures.mjs [SECONDS]
import { launch, openPage, serve, gameState } from '../../tests/web/support.mjs';

const seconds = Number(process.argv[2] ?? 60);
const server = await serve();
const browser = await launch();

function summary(values, what = 'frames') {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, ` +
         `p99 ${at(0.99).toFixed(2)} ms, max ${sorted[sorted.length - 1].toFixed(2)} ms ` +
         `(${sorted.length} ${what})`;
}

const loads = [];
for (let i = 0; i < 5; ++i) {
  const { context, page } = await openPage(browser);
  await page.goto(server.url);
  for (;;) {
    const state = await gameState(page, 'playBtn');
    if (state.gameState === 'Prepare' && state.buttons?.playBtn && !state.buttons.playBtn.error) break;
    await page.waitForTimeout(10);
  }
  loads.push(await page.evaluate(() => performance.now()));
  await context.close();
}
console.log(`page load to the title form: ${summary(loads, 'loads')}`);

const { page } = await openPage(browser);
// Every browser frame's interval, and the time spent in the game's frame callback.
await page.addInitScript(() => {
  window.frameIntervals = [];
  window.frameWork = [];
  let last = 0;
  const realRaf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => realRaf((time) => {
    if (last) window.frameIntervals.push(time - last);
    last = time;
    const start = performance.now();
    callback(time);
    window.frameWork.push(performance.now() - start);
  });
});
await page.goto(`${server.url}?autoplay=0.05`);
for (;;) {
  if ((await gameState(page)).gameState) break;
  await page.waitForTimeout(50);
}
await page.evaluate(() => { window.frameIntervals = []; window.frameWork = []; });
await page.waitForTimeout(seconds * 1000);
const figures = await page.evaluate(() => [window.frameIntervals, window.frameWork]);
const levels = page.lines.filter((line) => line.startsWith('level: '));
console.log(`${seconds} s of autoplay, ${levels.length} level attempts`);
console.log(`frame interval: ${summary(figures[0])}`);
console.log(`game frame work: ${summary(figures[1])}`);
await browser.close();
server.close();
