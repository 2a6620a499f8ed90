// Side-by-side timing: the same colour systems and queries as our nearest_compare,
// searched with culori's nearest() and its CIE 1994 difference. Lightness weight kL = 2
// as in our search, so both rank by the same formula (culori takes the root, we keep
// the square; the order is the same). Colours are given in culori's "lab65" mode so it
// converts nothing per comparison and only the search is timed.
//   node culori_compare.mjs <folder with the exported files> <culori module folder>
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const [dir, moduleDir] = process.argv.slice(2);
const culori = await import(pathToFileURL(path.join(moduleDir, 'node_modules', 'culori', 'bundled', 'culori.mjs')).href);
const { nearest, differenceCie94 } = culori;

const lines = (f) => readFileSync(path.join(dir, f), 'utf8').split('\n').filter((l) => l.length > 0);
const queries = lines('queries.txt').map((l) => {
  const [L, a, b] = l.split(' ').map(Number);
  return { mode: 'lab65', l: L, a, b };
});
const rounds = Number(process.argv[4] || 5);

for (const n of [2000, 20000]) {
  const system = lines(`system${n}.txt`).map((l) => {
    const [name, L, a, b] = l.split(' ');
    return { name, mode: 'lab65', l: Number(L), a: Number(a), b: Number(b) };
  });
  const ours = lines(`ours${n}.txt`);
  const find = nearest(system, differenceCie94(2, 0.045, 0.015));
  // Warm-up and agreement check: nearest three, compare the first with ours.
  let agree = 0;
  queries.forEach((q, i) => {
    const r = find(q, 3);
    if (r[0].name === ours[i]) agree++;
  });
  let best = Infinity;
  const count = n >= 20000 ? Math.min(queries.length, 200) : queries.length;
  for (let r = 0; r < rounds; r++) {
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < count; i++) find(queries[i], 3);
    const t1 = process.hrtime.bigint();
    best = Math.min(best, Number(t1 - t0) / count);
  }
  console.log(`culori ${n} ${best.toFixed(0)} agree ${agree}/${queries.length}`);
}
