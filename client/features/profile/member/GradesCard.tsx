import { useTranslation } from 'react-i18next';
import { getBeltColorLabel } from '@/features/belts/labels';
import type { User } from '@/features/users/types';
import { InfoRows, ProfileCard } from './ProfileCard';

/** The names of the age and weight categories where the app has them, else the values as stored. */
export function useCategoryLabels() {
  const { t } = useTranslation(['members', 'auth']);
  return {
    age: (value: string | null | undefined) => (value ? t(`members:ageCategories.${value}`, { defaultValue: value }) : ''),
    weight: (value: string | null | undefined) => (value ? t(`auth:signup.weightCategories.${value}`, { defaultValue: value }) : ''),
  };
}

export function GradesCard({ user }: { user: User }) {
  const { t } = useTranslation('profile');
  const labels = useCategoryLabels();
  return (
    <ProfileCard title={t('userProfile.grades.title')}>
      <InfoRows
        rows={[
          [t('userProfile.grades.belt'), getBeltColorLabel(user.beltColor)],
          [t('userProfile.grades.ageCategory'), labels.age(user.ageCategory)],
          [t('userProfile.grades.weightCategory'), labels.weight(user.weightCategory)],
        ]}
      />
    </ProfileCard>
  );
}
