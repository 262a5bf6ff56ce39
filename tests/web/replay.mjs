// spritewerk-replay run by the browser tests, for the screens and files the
// page must match.
import {spawnSync} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {Failure} from './snapshot.mjs';

// spritewerk-replay in a folder of its own that is its C:, with the options
// given before each script; its scripts and snapshots are kept beside it,
// out of the dialog's listings.
export class Replay {
  constructor(binary, folder, options = []) {
    Object.assign(this, {binary, folder, options, files: `${folder}-files`});
    mkdirSync(folder);
    mkdirSync(this.files);
  }

  snap(name) {
    return join(this.files, `${name}.png`);
  }

  run(name, lines) {
    const script = join(this.files, `${name}.swr`);
    writeFileSync(script, [...lines, `snap ${this.snap(name)}`].join('\n') + '\n');
    this.spawn(name, script, this.folder);
    return this.snap(name);
  }

  // A script of the tests, in a folder of its own, which gets its snaps.
  script(name, script) {
    const folder = join(this.files, name);
    mkdirSync(folder);
    this.spawn(name, script, folder);
    return folder;
  }

  spawn(name, script, folder) {
    const done = spawnSync(this.binary, [...this.options, script], {cwd: folder, encoding: 'utf8', timeout: 120000});
    if (done.error) throw new Failure(`replay ${name}: ${done.error.message}`);
    if (done.status !== 0) {
      throw new Failure(`replay ${name} failed (${done.status ?? done.signal}): ${done.stdout}${done.stderr}`);
    }
  }
}
