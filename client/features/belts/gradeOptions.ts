import { BELT_COLORS, BELT_COLOR_HEX, getBeltColorsForDisplay, type BeltDisplayColors } from './catalogue';
import type { BeltCategory } from './age';
import type { Grade } from './types';

export interface GradeOption {
  label: string;
  value: string;
}

export interface GradeOptionTables {
  options: GradeOption[];
  maxStripes: Record<string, number>;
  colors: Record<string, BeltDisplayColors>;
}

const stripesOf = (grade: Grade) => grade.stripes ?? 0;

function inCategory(grade: Grade, category: BeltCategory | undefined): boolean {
  if (category === 'child') return grade.isChildGrade === true;
  if (category === 'adult') return grade.isAdultGrade === true;
  return true;
}

/**
 * The belt choices for a sport. A server list gives one option per belt (its
 * stripes-0 entry) in the category, in server order; without one, the whole
 * catalogue is offered so a graduation can still be recorded.
 */
export function buildGradeOptions(
  grades: Grade[] | undefined,
  category: BeltCategory | undefined,
  catalogueLabel: (code: string) => string,
): GradeOptionTables {
  if (!grades || grades.length === 0) {
    const colors: Record<string, BeltDisplayColors> = {};
    for (const code of Object.keys(BELT_COLOR_HEX)) colors[code] = getBeltColorsForDisplay(code) as BeltDisplayColors;
    return {
      options: BELT_COLORS.map((code) => ({ label: catalogueLabel(code), value: code })),
      maxStripes: {},
      colors,
    };
  }
  const options = grades
    .filter((grade) => stripesOf(grade) === 0 && inCategory(grade, category))
    .map((grade) => ({ label: grade.name, value: grade.code }));
  const maxStripes: Record<string, number> = {};
  const colors: Record<string, BeltDisplayColors> = {};
  for (const grade of grades) {
    maxStripes[grade.code] = Math.max(maxStripes[grade.code] ?? 0, stripesOf(grade));
    if (grade.primaryColor && !colors[grade.code]) {
      colors[grade.code] = grade.secondaryColor
        ? { primary: grade.primaryColor, secondary: grade.secondaryColor }
        : { primary: grade.primaryColor };
    }
  }
  return { options, maxStripes, colors };
}
