import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { checkmarkCircleOutline, closeCircleOutline, ribbonOutline } from 'ionicons/icons';
import { Avatar } from '@/components/ui/Avatar';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { MemberAttendanceCard } from '@/features/attendance/statistics/ProfileSections';
import { useCanViewUserFederationLicenses } from '@/features/athletes/permissions';
import { useUserSportProfiles } from '@/features/athletes/queries';
import { getBeltColorLabel } from '@/features/belts/labels';
import { ConditionBadge } from '../condition/ConditionBadge';
import { ConditionTile } from './ConditionCard';
import { FighterProfileLink, LicensesLink, SportProfilesList } from './AthleteLinks';
import { ContactButtons } from './ContactButtons';
import { useCategoryLabels } from './GradesCard';
import { GraduationsLink } from './GraduationsLink';
import { AcademyRoleCard, ContactCard, PersonalInfoCard } from './InfoCards';
import { ExcludeButton, ManagedActionButtons } from './MemberActions';
import { isExcludable, isManagedUser, narrowSections, showsAcademyName } from './memberProfileRules';
import type { MemberProfileLayoutProps } from './MemberProfileNarrow';
import { ProfileCard } from './ProfileCard';
import styles from './MemberProfile.module.css';

/** One figure of the strip: symbol and value in a colour over its label. */
function ProfileStatCard({ icon, value, label, color = 'var(--color-primary)' }: { icon: string; value: string; label: string; color?: string }) {
  return (
    <div className={styles.figure}>
      <span className={styles.figureValue} style={{ color }}>
        <Icon icon={icon} size={20} color={color} />
        {value}
      </span>
      <span className={styles.figureLabel}>{label}</span>
    </div>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className={styles.column}>
      <h2 className={styles.sectionTitle}>{title}</h2>
      {children}
    </section>
  );
}

/** Desktop: the member's identity and the owner's tools on the left, his sport record on the right. */
export function UserProfileDesktop({ user, name, viewer, actions, onBack }: MemberProfileLayoutProps) {
  const { t } = useTranslation('profile');
  const labels = useCategoryLabels();
  const managed = isManagedUser(user, viewer.academyId);
  const ownerOfManaged = viewer.isOwner && managed;
  const shown = new Set(narrowSections(user, viewer));
  const licenses = useCanViewUserFederationLicenses(user.id);
  const sportProfiles = useUserSportProfiles(user.id).data ?? [];
  const belt = getBeltColorLabel(user.beltColor);
  const grades: Array<[string, string]> = [
    [t('userProfile.grades.beltTitle'), belt],
    [t('userProfile.grades.ageCategoryTitle'), labels.age(user.ageCategory)],
    [t('userProfile.grades.weightCategoryTitle'), labels.weight(user.weightCategory)],
  ];
  const knownGrades = grades.filter(([, value]) => value);

  return (
    <div className={styles.screen} data-testid="member-profile-wide">
      <DetailHeader
        title={t('userProfile.title')}
        onBack={onBack}
        fullWidth
        rightElement={ownerOfManaged ? <Button title={t('userProfile.actions.editProfile')} size="small" onClick={actions.editProfile} /> : undefined}
      />
      <div className={styles.wide}>
        <div className={styles.column}>
          <ProfileCard className={styles.identity}>
            <span className={styles.avatarBlock}>
              <Avatar size={100} photoUrl={user.profilePictureUrl} beltColor={user.beltColor} label={name} />
              <ConditionBadge condition={user.condition} size="overlay-large" className={styles.badgeOnAvatar} />
            </span>
            <h1 className={styles.identityName}>{name}</h1>
            {belt ? <span className={styles.chip}>{belt}</span> : null}
          </ProfileCard>
          {shown.has('contact') ? (
            <ContactCard user={user} copyable>
              {shown.has('contactButtons') ? <ContactButtons phone={user.phoneNumber ?? ''} /> : null}
            </ContactCard>
          ) : null}
          {shown.has('personal') ? <PersonalInfoCard user={user} /> : null}
          {viewer.isOwner && (shown.has('academyRole') || showsAcademyName(user, viewer)) ? (
            <AcademyRoleCard user={user} academyId={viewer.academyId} academyName={showsAcademyName(user, viewer) ? user.academy?.name : null} />
          ) : null}
          {ownerOfManaged ? <ManagedActionButtons actions={actions} withEditProfile={false} /> : null}
          {viewer.isOwner && !managed && isExcludable(user, viewer.academyId) ? <ExcludeButton actions={actions} /> : null}
        </div>
        <div className={styles.column}>
          {viewer.isOwner ? (
            <div className={styles.figures}>
              <ProfileStatCard
                icon={user.activeMembership ? checkmarkCircleOutline : closeCircleOutline}
                value={user.activeMembership ? t('userProfile.yes') : t('userProfile.no')}
                label={t('userProfile.stats.membership')}
                color={user.activeMembership ? 'var(--color-success)' : 'var(--color-error)'}
              />
            </div>
          ) : null}
          <Section title={t('userProfile.sections.sportProfile')}>
            {knownGrades.length > 0 ? (
              <div className={styles.figures}>
                {knownGrades.map(([label, value]) => (
                  <ProfileStatCard key={label} icon={ribbonOutline} value={value} label={label} />
                ))}
              </div>
            ) : (
              <p className={styles.muted}>
                <em>{t('userProfile.grades.none')}</em>
              </p>
            )}
            {user.condition || ownerOfManaged ? <ConditionTile user={user} onEdit={ownerOfManaged ? actions.editCondition : undefined} /> : null}
            <SportProfilesList profiles={sportProfiles} />
            <FighterProfileLink userId={user.id} />
            <GraduationsLink userId={user.id} />
            {licenses.canView ? <LicensesLink userId={user.id} canEdit={licenses.canEdit} /> : null}
          </Section>
          {shown.has('attendance') ? <MemberAttendanceCard userId={user.id} isManager={viewer.isManager} initialPeriod="year" /> : null}
        </div>
      </div>
    </div>
  );
}
