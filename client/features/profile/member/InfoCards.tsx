// The owner's cards about a member: how to reach him, who he is, and his
// place in the academy. Both layouts draw them; the wide one adds copy buttons.
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import type { User } from '@/features/users/types';
import { CopyButton } from './CopyButton';
import { LabelText } from './LabelText';
import { frenchLongDate, genderLabel, membershipIn, roleLabel, statusLabel } from './memberProfileRules';
import { InfoRows, ProfileCard } from './ProfileCard';
import styles from './MemberProfile.module.css';

function ContactValue({ href, value, copyable }: { href: string; value: string; copyable: boolean }) {
  return (
    <>
      <a className={styles.link} href={href}>
        {value}
      </a>
      {copyable ? <CopyButton value={value} /> : null}
    </>
  );
}

export function ContactCard({ user, copyable = false, children }: { user: User; copyable?: boolean; children?: ReactNode }) {
  const { t } = useTranslation('profile');
  const phone = user.phoneNumber?.trim();
  return (
    <ProfileCard title={t('userProfile.contact.title')} testId="profile-contact">
      <InfoRows
        rows={[
          [t('userProfile.contact.email'), user.email ? <ContactValue href={`mailto:${user.email}`} value={user.email} copyable={copyable} /> : null],
          [t('userProfile.contact.phone'), phone ? <ContactValue href={`tel:${phone.replace(/\s/g, '')}`} value={phone} copyable={copyable} /> : null],
        ]}
      />
      {children}
    </ProfileCard>
  );
}

export function PersonalInfoCard({ user }: { user: User }) {
  const { t } = useTranslation('profile');
  return (
    <ProfileCard title={t('userProfile.personal.title')}>
      <InfoRows
        rows={[
          [t('userProfile.personal.birthday'), frenchLongDate(user.birthday)],
          [t('userProfile.personal.country'), user.country || null],
          [t('userProfile.personal.gender'), user.gender ? <LabelText label={genderLabel(user.gender)} /> : null],
        ]}
      />
    </ProfileCard>
  );
}

export function AcademyRoleCard({ user, academyId, academyName }: { user: User; academyId: number | null; academyName?: string | null }) {
  const { t } = useTranslation('profile');
  const entry = membershipIn(user, academyId);
  return (
    <ProfileCard title={t('userProfile.academyRole.title')} testId="profile-academy-role">
      <InfoRows
        rows={[
          [t('userProfile.academy.name'), academyName || null],
          [t('userProfile.academyRole.role'), entry ? <LabelText label={roleLabel(entry.role)} /> : null],
          [t('userProfile.academyRole.status'), entry ? <LabelText label={statusLabel(entry.status)} colored /> : null],
          [t('userProfile.academyRole.since'), frenchLongDate(entry?.createdAt)],
        ]}
      />
    </ProfileCard>
  );
}
