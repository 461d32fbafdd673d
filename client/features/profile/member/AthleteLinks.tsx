// The member profile's ways to a user's athlete records: his federation
// licences, his fighter profile and his sport profiles.
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { analyticsOutline, chevronForwardOutline, idCardOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import type { SportProfile } from '@/features/athletes/types';
import { InfoRows, ProfileCard } from './ProfileCard';
import styles from './MemberProfile.module.css';

function LinkRow({ icon, title, subtitle, to }: { icon: string; title: string; subtitle: string; to: string }) {
  const navigate = useNavigate();
  return (
    <button type="button" className={styles.linkRow} onClick={() => navigate(to)}>
      <Icon icon={icon} size={22} color="var(--color-primary)" />
      <span className={styles.linkText}>
        <span className={styles.linkTitle}>{title}</span>
        <span className={styles.muted}>{subtitle}</span>
      </span>
      <Icon icon={chevronForwardOutline} size={18} color="var(--color-textSecondary)" />
    </button>
  );
}

export function LicensesLink({ userId, canEdit }: { userId: number; canEdit: boolean }) {
  const { t } = useTranslation('athletes');
  return (
    <LinkRow
      icon={idCardOutline}
      title={t('links.federationLicenses')}
      subtitle={canEdit ? t('links.licensesHintEdit') : t('links.licensesHintView')}
      to={`/federation-licenses/${userId}`}
    />
  );
}

export function FighterProfileLink({ userId }: { userId: number }) {
  const { t } = useTranslation('athletes');
  return <LinkRow icon={analyticsOutline} title={t('links.fighterProfile')} subtitle={t('links.fighterProfileHint')} to={`/fighter-profile/${userId}`} />;
}

/** One block per sport, with the texts he filled in. */
export function SportProfilesList({ profiles }: { profiles: SportProfile[] }) {
  const { t } = useTranslation('athletes');
  return (
    <>
      {profiles.map((profile) => (
        <div key={profile.sport_slug} className={styles.sportProfile}>
          <h3 className={styles.sportProfileName}>
            {profile.sport_name || profile.sport_slug}
          </h3>
          <InfoRows
            rows={[
              [t('links.gameStyle'), profile.gameStyle?.trim() ? profile.gameStyle : null],
              [t('links.description'), profile.description?.trim() ? profile.description : null],
              [t('links.gameplan'), profile.gameplan?.trim() ? profile.gameplan : null],
            ]}
          />
        </div>
      ))}
    </>
  );
}

export function SportProfilesCard({ profiles }: { profiles: SportProfile[] }) {
  const { t } = useTranslation('athletes');
  return (
    <ProfileCard title={t('links.sportProfiles')} testId="member-sport-profiles">
      <SportProfilesList profiles={profiles} />
    </ProfileCard>
  );
}
