import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { validateClassEdit, type ClassEditValues } from './classEditRules';

export type ClassEditMessages = Partial<Record<'title' | 'description', string>>;

/** The editor's checks with their texts in the user's language. */
export function useClassEditSchema(): (values: Pick<ClassEditValues, 'title' | 'description'>) => ClassEditMessages {
  const { t } = useTranslation('classes');
  return useCallback(
    (values) =>
      Object.fromEntries(
        Object.entries(validateClassEdit(values)).map(([field, error]) => [field, t(error.key, { min: error.min })]),
      ),
    [t],
  );
}
