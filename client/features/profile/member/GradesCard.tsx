import { useTranslation } from 'react-i18next';
import { getBeltColorLabel } from '@/features/belts/labels';
import type { User } from '@/features/users/types';
import { InfoRows, ProfileCard } from './ProfileCard';

/** A weight category's name where the sign-up form has one, else the value as stored. */
export function useWeightCategoryLabel() {
  const { t } = useTranslation('auth');
  return (value: string | null | undefined) => (value ? t(`signup.weightCategories.${value}`, { defaultValue: value }) : '');
}

export function GradesCard({ user }: { user: User }) {
  const { t } = useTranslation('profile');
  const weightLabel = useWeightCategoryLabel();
  return (
    <ProfileCard title={t('userProfile.grades.title')}>
      <InfoRows
        rows={[
          [t('userProfile.grades.belt'), getBeltColorLabel(user.beltColor)],
          [t('userProfile.grades.ageCategory'), user.ageCategory || null],
          [t('userProfile.grades.weightCategory'), weightLabel(user.weightCategory)],
        ]}
      />
    </ProfileCard>
  );
}
