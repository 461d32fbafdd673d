import type { PaletteCommand } from './commands';
import type { PaletteMember } from './memberSearch';

export type PaletteRow =
  | { type: 'command'; command: PaletteCommand }
  | { type: 'member'; member: PaletteMember };

/** Pages first, then the members found, then the quick actions: the order the selection walks. */
export function paletteRows(commands: readonly PaletteCommand[], members: readonly PaletteMember[]): PaletteRow[] {
  const toRow = (command: PaletteCommand): PaletteRow => ({ type: 'command', command });
  return [
    ...commands.filter((command) => command.kind === 'navigation').map(toRow),
    ...members.map((member): PaletteRow => ({ type: 'member', member })),
    ...commands.filter((command) => command.kind === 'action').map(toRow),
  ];
}

/** Arrow keys move the selection one row, stopping at either end. */
export function moveSelection(current: number, step: 1 | -1, rowCount: number): number {
  if (rowCount === 0) return 0;
  return Math.min(Math.max(current + step, 0), rowCount - 1);
}
