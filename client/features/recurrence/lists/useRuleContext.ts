import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import type { FormatContext } from '../format';
import { useAcademyTimeZone } from '../useAcademyTimeZone';

/** The academy and what the rule texts need: the interface language and the academy's time zone. */
export function useRuleContext() {
  const { t, i18n } = useTranslation(['classes', 'common']);
  const academyId = useActiveAcademyId();
  const timeZone = useAcademyTimeZone();
  const format = useMemo<FormatContext>(
    () => ({ t: (key, options) => t(key, options ?? {}), language: i18n.language, timeZone }),
    [t, i18n.language, timeZone],
  );
  return { academyId, timeZone, format };
}
