import { rewriteIconImports } from './splitIonicons';

// Built from parts so that the plugin, which also runs on this file, leaves the cases alone.
const SET = (quote: string) => `${quote}${'ionicons'}/icons${quote}`;

describe('rewriteIconImports', () => {
  it.each([
    [`import { addOutline } from ${SET("'")};`, "import addOutline from 'virtual:ionicon/addOutline';"],
    [
      `import { addOutline, close as closeIcon } from ${SET('"')}`,
      "import addOutline from 'virtual:ionicon/addOutline'; import closeIcon from 'virtual:ionicon/close';",
    ],
    [
      `import {\n  addOutline,\n  close,\n} from ${SET("'")};\nconst x = 1;`,
      "import addOutline from 'virtual:ionicon/addOutline'; import close from 'virtual:ionicon/close';\n\n\n\nconst x = 1;",
    ],
    ["import { useState } from 'react';", "import { useState } from 'react';"],
  ])('%s', (source, expected) => {
    expect(rewriteIconImports(source)).toBe(expected);
  });
});
