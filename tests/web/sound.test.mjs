// The game's sound on WebAudio: it starts at the first touch, and each letter of a
// trace plays a step higher through OpenAL's pitch (a WebAudio playback rate).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clickObject, openGame, openLevelOne, session, touchTrace, until } from './support.mjs';

// Every sound the page starts, with its playback rate; installed before the page's scripts run.
function recordSounds() {
  window.playedRates = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.playedRates.push(Math.round(this.playbackRate.value * 100) / 100);
    return start.apply(this, args);
  };
}

test('sound starts at the first touch, and the letters sound at rising pitches', async (t) => {
  const { server, context } = await session(t);
  await context.addInitScript(recordSounds);
  const page = await openGame(context, server.url);
  const audioState = () => page.evaluate(() => (typeof AL === 'object' && AL.currentCtx ? AL.currentCtx.audioCtx.state : 'none'));
  assert.equal(await audioState(), 'none', 'the sound opens at the first touch, not before');

  await clickObject(page, 'gpdrNo');
  assert.equal(await audioState(), 'running', 'the first touch starts the sound');
  // A context the browser suspends later (another tab took the sound) wakes at the next touch.
  await page.evaluate(() => AL.currentCtx.audioCtx.suspend());
  const level = await openLevelOne(page);
  assert.equal(await audioState(), 'running', 'the next touch wakes the sound');

  const word = level.words.reduce((a, b) => (b.length > a.length ? b : a));
  await page.evaluate(() => { window.playedRates = []; });
  await touchTrace(page, word);
  await until(page, `${word} to be found`, (st) => st.found[level.words.indexOf(word)]);
  const rates = await page.evaluate(() => window.playedRates);
  const letters = [...word].map((_, i) => Math.round((1 + 0.2 * i) * 100) / 100);
  assert.deepEqual(rates.slice(0, letters.length), letters, `the letters' pitches, then the word's sounds: ${rates}`);
  assert.deepEqual(page.errors, []);
});
