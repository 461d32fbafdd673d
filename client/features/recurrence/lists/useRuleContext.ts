import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useActiveAcademy, useActiveAcademyId } from '@/features/profile/useRoles';
import type { FormatContext } from '../format';

/** The academy and what the rule texts need: the interface language and the academy's time zone. */
export function useRuleContext() {
  const { t, i18n } = useTranslation(['classes', 'common']);
  const academyId = useActiveAcademyId();
  const academy = useActiveAcademy();
  const timeZone = academy?.time_zone ?? null;
  const format = useMemo<FormatContext>(
    () => ({ t: (key, options) => t(key, options ?? {}), language: i18n.language, timeZone }),
    [t, i18n.language, timeZone],
  );
  return { academyId, academy, timeZone, format };
}
