// Side-by-side timing: the same colour systems and queries as our nearest_compare,
// searched with culori's nearest() and its CIE 1994 difference, and with the best plain
// JavaScript loop over the same formula (typed arrays, chroma worked out once per list,
// the squared difference, the best three kept in order as our scan keeps them). Lightness weight kL = 2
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

// The plain loop: the same operations in the same order as our scan's kernel.
function plainThree(L, A, B, C, q, out) {
  const qC = Math.sqrt(q.a * q.a + q.b * q.b);
  const sC = 1 + 0.045 * qC, sH = 1 + 0.015 * qC;
  let d0 = 100000, d1 = 100000, d2 = 100000, i0 = -1, i1 = -1, i2 = -1;
  for (let i = 0; i < L.length; i++) {
    const dL = q.l - L[i], dC = qC - C[i], da = q.a - A[i], db = q.b - B[i];
    const dH = Math.sqrt(Math.abs((da * da + db * db) - dC * dC));
    const tL = dL / 2, tC = dC / sC, tH = dH / sH;
    const d = (tL * tL + tC * tC) + tH * tH;
    if (d2 < d) continue;
    if (d1 < d) { d2 = d; i2 = i; }
    else if (d0 < d) { d2 = d1; i2 = i1; d1 = d; i1 = i; }
    else { d2 = d1; i2 = i1; d1 = d0; i1 = i0; d0 = d; i0 = i; }
  }
  out[0] = i0; out[1] = i1; out[2] = i2;
  return out;
}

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

  const L = Float64Array.from(system, (c) => c.l);
  const A = Float64Array.from(system, (c) => c.a);
  const B = Float64Array.from(system, (c) => c.b);
  const C = Float64Array.from(system, (c) => Math.sqrt(c.a * c.a + c.b * c.b));
  const out = [0, 0, 0];
  let plainAgree = 0;
  queries.forEach((q, i) => {
    if (system[plainThree(L, A, B, C, q, out)[0]].name === ours[i]) plainAgree++;
  });
  let plainBest = Infinity;
  for (let r = 0; r < rounds * 4; r++) {
    const t0 = process.hrtime.bigint();
    for (let i = 0; i < queries.length; i++) plainThree(L, A, B, C, queries[i], out);
    const t1 = process.hrtime.bigint();
    plainBest = Math.min(plainBest, Number(t1 - t0) / queries.length);
  }
  console.log(`plain ${n} ${plainBest.toFixed(0)} agree ${plainAgree}/${queries.length}`);
}
