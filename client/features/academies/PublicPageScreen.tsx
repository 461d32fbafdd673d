import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate } from 'react-router';
import { copyOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { IconButton } from '@/components/ui/IconButton';
import { Toast } from '@/components/ui/toast/toastStore';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { useActiveAcademyId, useIsAcademyOwner } from '@/features/profile/useRoles';
import { SavedAcademyPictures } from './AcademyPicturesField';
import { publicPageUrl } from './formRules';
import { useAcademy, useUpdateAcademy } from './queries';
import type { Academy } from './types';
import styles from './AcademyScreens.module.css';

const SECTIONS = ['show_description', 'show_info', 'show_schedule', 'show_team', 'show_pricing'] as const;
type Section = (typeof SECTIONS)[number];
type Sections = Record<Section, boolean>;

const sectionsOf = (academy: Academy): Sections =>
  Object.fromEntries(SECTIONS.map((section) => [section, academy[section]])) as Sections;

function Switch({ id, label, checked, onChange, disabled }: { id: string; label: string; checked: boolean; onChange: (next: boolean) => void; disabled?: boolean }) {
  return (
    <label className={styles.switchRow} htmlFor={id}>
      <span>{label}</span>
      <input id={id} type="checkbox" role="switch" checked={checked} disabled={disabled} onChange={(event) => onChange(event.target.checked)} />
    </label>
  );
}

/** The owner's settings of the academy's public web page. */
export function PublicPageScreen() {
  const { t } = useTranslation('academy');
  const isOwner = useIsAcademyOwner();
  const academyId = useActiveAcademyId();
  const academy = useAcademy(academyId);
  if (!isOwner || academyId === null) return <Navigate to="/owner" replace />;
  return (
    <div className={styles.screen}>
      <DetailHeader title={t('publicPage.title')} />
      {academy.isError ? <p className={styles.centered}>{t('edit.notFound')}</p> : null}
      {academy.data ? <PublicPageSettings key={academy.data.id} academy={academy.data} /> : null}
    </div>
  );
}

function PublicPageSettings({ academy }: { academy: Academy }) {
  const { t } = useTranslation('academy');
  const update = useUpdateAcademy();
  const [sections, setSections] = useState<Sections>(() => sectionsOf(academy));
  // Shown at once; put back when the server refuses.
  const [landingPage, setLandingPage] = useState(academy.has_landing_page);
  const stored = sectionsOf(academy);
  const dirty = SECTIONS.some((section) => sections[section] !== stored[section]);
  const url = publicPageUrl(academy.slug);

  const toggleLandingPage = async (on: boolean) => {
    setLandingPage(on);
    try {
      await update.mutateAsync({ id: academy.id, changes: { has_landing_page: on } });
      refreshUserProfile().catch((error) => console.warn('[Academies] profile not refreshed', error));
    } catch (failure) {
      setLandingPage(!on);
      Toast.show({ type: 'error', message: failure instanceof Error && failure.message ? failure.message : t('publicPage.toggleFailed') });
    }
  };

  const saveSections = async () => {
    try {
      await update.mutateAsync({ id: academy.id, changes: sections });
      Toast.show({ type: 'success', message: t('publicPage.settingsUpdated') });
    } catch {
      Toast.show({ type: 'error', message: t('publicPage.saveFailed') });
    }
  };

  const copyUrl = async () => {
    try {
      await navigator.clipboard.writeText(url);
      Toast.show({ type: 'success', message: t('publicPage.urlCopied') });
    } catch {
      // The address stays on screen to be copied by hand.
    }
  };

  const share = async () => {
    const text = t('publicPage.shareMessage', { academyName: academy.name, url });
    if (navigator.share) {
      await navigator.share({ title: academy.name, text }).catch(() => undefined);
    } else {
      await copyUrl();
    }
  };

  return (
    <div className={styles.body}>
      <div className={styles.section}>
        <Switch id="public-page" label={t('publicPage.toggle')} checked={landingPage} disabled={update.isPending} onChange={(on) => void toggleLandingPage(on)} />
        <p className={styles.hint}>{t('publicPage.description', { url })}</p>
      </div>
      {landingPage ? (
        <>
          <p className={styles.warning}>{t('publicPage.deactivationNote')}</p>
          <SavedAcademyPictures academy={academy} pictures={['cover']} />
          <div className={styles.section}>
            <h2 className={styles.sectionTitle}>{t('publicPage.sectionsTitle')}</h2>
            {SECTIONS.map((section) => (
              <Switch
                key={section}
                id={`public-${section}`}
                label={t(`publicPage.sections.${section}`)}
                checked={sections[section]}
                onChange={(on) => setSections((current) => ({ ...current, [section]: on }))}
              />
            ))}
            {dirty ? <Button title={t('form.save')} loading={update.isPending} onClick={() => void saveSections()} /> : null}
          </div>
          <div className={styles.section}>
            <div className={styles.row}>
              <span className={`${styles.grow} ${styles.muted}`} data-testid="public-url">
                {url}
              </span>
              <IconButton icon={copyOutline} label={t('publicPage.copyUrl')} onPress={() => void copyUrl()} />
            </div>
            <Button title={t('publicPage.view')} variant="secondary" onClick={() => window.open(url, '_blank', 'noopener')} />
            <Button title={t('publicPage.share')} variant="secondary" onClick={() => void share()} />
          </div>
        </>
      ) : null}
    </div>
  );
}
