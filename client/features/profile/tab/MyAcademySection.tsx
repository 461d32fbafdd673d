import { useTranslation } from 'react-i18next';
import { businessOutline, calendarOutline, callOutline, keyOutline, locationOutline, mailOutline, settingsOutline } from 'ionicons/icons';
import type { Academy } from '@/features/academies/types';
import { useShareInviteCode } from '@/features/academies/shareInviteCode';
import { useActiveAcademy, useIsAcademyOwner } from '@/features/profile/useRoles';
import { AnalyticsEvents, track } from '@/services/analytics';
import { SettingsRow, SettingsSection } from './SettingsList';
import { mapsSearchUrl } from './tabRules';
import styles from './ProfileTab.module.css';

function addressOf(academy: Partial<Academy>): string {
  if (academy.address?.trim()) return academy.address.trim();
  const places = academy.addresses ?? [];
  const place = places.find((entry) => entry.is_primary) ?? places[0];
  return place?.formatted_address?.trim() ?? '';
}

export function MyAcademySection() {
  const { t } = useTranslation(['profile', 'classes']);
  const academy = useActiveAcademy();
  const isOwner = useIsAcademyOwner();
  const shareInviteCode = useShareInviteCode();
  if (!academy || academy.draft) return null;

  const address = addressOf(academy);
  const shareCode = () => {
    void track(AnalyticsEvents.INVITE_CODE_SHARED, { academy_id: academy.id });
    void shareInviteCode(academy);
  };

  return (
    <SettingsSection title={t('tab.academy.title')}>
      <SettingsRow
        icon={businessOutline}
        label={t('tab.academy.name')}
        value={
          <>
            {academy.name}
            {isOwner ? <span className={styles.badge}>{t('tab.academy.owner')}</span> : null}
          </>
        }
      />
      {address ? <SettingsRow icon={locationOutline} label={t('tab.academy.address')} detail={address} href={mapsSearchUrl(address)} /> : null}
      {academy.phone ? (
        <SettingsRow icon={callOutline} label={t('tab.academy.phone')} value={academy.phone} href={`tel:${academy.phone.replace(/\s+/g, '')}`} />
      ) : null}
      {academy.email ? (
        <SettingsRow icon={mailOutline} label={t('tab.academy.email')} value={academy.email} href={`mailto:${academy.email}`} />
      ) : null}
      {isOwner && academy.join_code ? (
        <SettingsRow
          icon={keyOutline}
          label={t('tab.academy.inviteCode')}
          value={<span className={styles.code}>{academy.join_code}</span>}
          onPress={shareCode}
        />
      ) : null}
      <SettingsRow icon={calendarOutline} label={t('classes:courses.title')} to="/courses" />
      {isOwner ? <SettingsRow icon={settingsOutline} label={t('tab.academy.manage')} to="/(app)/(tabs)/owner" /> : null}
    </SettingsSection>
  );
}
