import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { composePageTitle, routeTitleKey } from './pageTitle';

/** Keeps the document title on the current route's title, in the current language. */
export function useWebPageTitle(): void {
  const { pathname } = useLocation();
  const { t, i18n } = useTranslation('navigation');
  const language = i18n.language;
  useEffect(() => {
    const key = routeTitleKey(pathname);
    document.title = composePageTitle(t('appName'), key ? t(key) : null);
  }, [pathname, t, language]);
}
