// How expected.tsv was made, once, by hand (never by the build or the tests):
//   npm install tsshogi@2.2.0   (in a scratch folder outside the project)
//   node tsshogi_dump.cjs tests/data/records_real > expected.tsv   (then the comment lines put back on top)
const t = require('tsshogi');
const fs = require('fs');
const iconv = new TextDecoder('shift_jis');
const dir = process.argv[2];
for (const name of fs.readdirSync(dir).sort()) {
  if (!/\.(kif|kifu|csa)$/.test(name)) continue;
  const bytes = fs.readFileSync(dir + '/' + name);
  let text;
  let valid = true; try { new TextDecoder('utf-8', {fatal: true}).decode(bytes); } catch (e) { valid = false; }
  const utf8 = valid && (name.endsWith('.kifu') || (bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF) || /encoding=UTF-8/.test(bytes.toString('latin1')));
  text = utf8 ? new TextDecoder('utf-8').decode(bytes) : iconv.decode(bytes);
  const r = name.endsWith('.csa') ? t.importCSA(text) : t.importKIF(text);
  if (r instanceof Error) { console.log(name + '\tERROR\t' + r.message); continue; }
  const moves = [];
  let end = 'none';
  for (const node of r.moves.slice(1)) {
    if (node.move instanceof t.Move) moves.push(node.move.usi);
    else end = node.move.type;
  }
  console.log(name + '\t' + r.initialPosition.sfen + '\t' + end + '\t' + moves.join(' '));
}
