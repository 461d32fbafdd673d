import { useTranslation } from 'react-i18next';
import { analyticsOutline, barbellOutline, fitnessOutline, idCardOutline, ribbonOutline } from 'ionicons/icons';
import { conditionCssColor, conditionFormHref, getConditionConfig } from '@/features/profile/condition/conditions';
import type { User } from '@/features/users/types';
import { SettingsRow, SettingsSection } from './SettingsList';

export function SportProfileSection({ user }: { user: User }) {
  const { t } = useTranslation(['profile', 'common', 'athletes']);
  const condition = getConditionConfig(user.condition);
  return (
    <SettingsSection title={t('tab.sport.title')}>
      <SettingsRow
        icon={ribbonOutline}
        label={t('tab.sport.beltHistory')}
        detail={t('tab.sport.beltHistoryHint')}
        to={`/graduation-history/${user.id}`}
      />
      <SettingsRow
        icon={barbellOutline}
        label={t('athletes:links.mySportProfiles')}
        detail={t('athletes:links.mySportProfilesHint')}
        to={`/sport-profiles/${user.id}`}
      />
      <SettingsRow
        icon={analyticsOutline}
        label={t('athletes:links.myFighterProfile')}
        detail={t('athletes:links.myFighterProfileHint')}
        to={`/fighter-profile/${user.id}`}
      />
      <SettingsRow
        icon={condition?.icon ?? fitnessOutline}
        label={t('tab.sport.condition')}
        value={
          condition ? (
            <span style={{ color: conditionCssColor(condition.color) }}>{t(condition.labelKey)}</span>
          ) : (
            t('tab.sport.conditionNotSet')
          )
        }
        detail={user.conditionDescription || undefined}
        to={conditionFormHref(user.id, user.condition, user.conditionDescription)}
      />
      <SettingsRow
        icon={idCardOutline}
        label={t('athletes:links.federationLicenses')}
        detail={t('athletes:links.licensesHintEdit')}
        to={`/federation-licenses/${user.id}`}
      />
    </SettingsSection>
  );
}
