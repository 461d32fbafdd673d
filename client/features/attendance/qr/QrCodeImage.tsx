import { useMemo } from 'react';
import QRCode from 'qrcode';

// Scanners need a light margin of four modules around the code.
const QUIET_ZONE = 4;

/** One path of the dark modules, a rectangle per horizontal run. */
function darkModulesPath(text: string): { path: string; side: number } {
  const { size, data } = QRCode.create(text, { errorCorrectionLevel: 'M' }).modules;
  let path = '';
  for (let row = 0; row < size; row += 1) {
    let col = 0;
    while (col < size) {
      if (!data[row * size + col]) {
        col += 1;
        continue;
      }
      const start = col;
      while (col < size && data[row * size + col]) col += 1;
      path += `M${start + QUIET_ZONE} ${row + QUIET_ZONE}h${col - start}v1h${start - col}z`;
    }
  }
  return { path, side: size + 2 * QUIET_ZONE };
}

/** The code drawn as vector shapes, black on white whatever the theme, `size` pixels wide. */
export function QrCodeImage({ text, size, label }: { text: string; size: number; label: string }) {
  const { path, side } = useMemo(() => darkModulesPath(text), [text]);
  return (
    <svg
      role="img"
      aria-label={label}
      width={size}
      height={size}
      viewBox={`0 0 ${side} ${side}`}
      shapeRendering="crispEdges"
      data-qr-text={text}
    >
      <rect width={side} height={side} fill="#ffffff" />
      <path d={path} fill="#000000" />
    </svg>
  );
}
