import i18n from '@/lib/i18n';
import { useReferenceDataStore, type GradesBySlug } from '@/stores/referenceDataStore';
import { isCatalogueCode } from './catalogue';

/** The name a sport's own grade list gives a code in one language, if any list has it. */
export function findGradeName(gradesBySlug: GradesBySlug, code: string, language: string): string | undefined {
  for (const byLanguage of Object.values(gradesBySlug)) {
    const grade = byLanguage[language]?.find((entry) => entry.code === code);
    if (grade) return grade.name;
  }
  return undefined;
}

/**
 * The belt's name for display: the server's name in the current language
 * when a cached grade list has the code, else the catalogue's label, else
 * the code itself.
 */
export function getBeltColorLabel(code: string | null | undefined): string {
  if (!code) return '';
  const fromServer = findGradeName(useReferenceDataStore.getState().gradesBySlug, code, i18n.language);
  if (fromServer) return fromServer;
  return isCatalogueCode(code) ? i18n.t(`common:beltColors.${code}`) : code;
}
