import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { Plugin } from 'vite';

// The icon set ships as one module holding all of its icons. A module cannot be
// split between chunks, so every icon any screen uses would land in the chunk
// of the first screen. This plugin turns `import { addOutline } from
// 'ionicons/icons'` into one tiny module per icon, which the bundler then
// places next to the screens that use it.

const SOURCE = 'ionicons/icons';
const PREFIX = 'virtual:ionicon/';
const IMPORT = /import\s*\{([^}]*)\}\s*from\s*['"]ionicons\/icons['"];?/g;

function readIcons(): Map<string, string> {
  const require = createRequire(import.meta.url);
  const path = require.resolve(SOURCE).replace(/\.js$/, '.mjs');
  const icons = new Map<string, string>();
  for (const match of readFileSync(path, 'utf8').matchAll(/export const (\w+) = ("(?:[^"\\]|\\.)*");?/g)) {
    icons.set(match[1], JSON.parse(match[2]) as string);
  }
  return icons;
}

/** Rewrites named icon imports; keeps the line count so source maps stay right. */
export function rewriteIconImports(code: string): string {
  return code.replace(IMPORT, (statement, names: string) => {
    const imports = names
      .split(',')
      .map((part) => part.trim())
      .filter(Boolean)
      .map((part) => {
        const [name, alias] = part.split(/\s+as\s+/);
        return `import ${alias ?? name} from '${PREFIX}${name}';`;
      });
    const newlines = statement.split('\n').length - 1;
    return imports.join(' ') + '\n'.repeat(newlines);
  });
}

export function splitIonicons(): Plugin {
  let icons: Map<string, string> | null = null;
  return {
    name: 'matwise-split-ionicons',
    enforce: 'pre',
    transform(code, id) {
      if (id.includes('/node_modules/') || !code.includes(SOURCE)) return null;
      return { code: rewriteIconImports(code), map: null };
    },
    resolveId(id) {
      return id.startsWith(PREFIX) ? `\0${id}` : null;
    },
    load(id) {
      if (!id.startsWith(`\0${PREFIX}`)) return null;
      icons ??= readIcons();
      const name = id.slice(PREFIX.length + 1);
      const icon = icons.get(name);
      if (icon === undefined) this.error(`The icon set has no icon named "${name}".`);
      return `export default ${JSON.stringify(icon)};`;
    },
  };
}
