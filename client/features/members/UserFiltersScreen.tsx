import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useUserFiltersStore } from '@/stores/userFiltersStore';
import { useGradeOptions } from '@/features/belts/useGradeOptions';
import { BeltText } from './BeltText';
import {
  AGE_CATEGORIES,
  categoriesYearRange,
  DEFAULT_USER_FILTERS,
  OLDEST_BIRTH_YEAR,
  ORDER_BY,
  toggleAgeCategory,
  type UserFilters,
} from './filters';
import { MEMBER_STATUSES, type Gender } from './types';
import styles from './Members.module.css';

const GENDERS: readonly Gender[] = ['male', 'female', 'other'];

function birthYears(): string[] {
  const years: string[] = [];
  for (let year = new Date().getFullYear(); year >= OLDEST_BIRTH_YEAR; year -= 1) years.push(String(year));
  return years;
}

const toggled = (list: readonly string[], value: string) =>
  list.includes(value) ? list.filter((item) => item !== value) : [...list, value];

/** Edits a copy of the caller's filters; "Apply" hands it back. */
export function UserFiltersScreen() {
  const { t } = useTranslation(['members', 'common']);
  const dismiss = useDismiss();
  const { filters: initial, onSelect, hideStatusFilter } = useUserFiltersStore();
  const [filters, setFilters] = useState<UserFilters>(initial);
  const change = (changes: Partial<UserFilters>) => setFilters((current) => ({ ...current, ...changes }));
  const years = birthYears();
  const belts = useGradeOptions(undefined).options;

  const chip = (key: string, on: boolean, label: ReactNode, onPress: () => void) => (
    <button key={key} type="button" aria-pressed={on} className={`${styles.chip} ${on ? styles.chipOn : ''}`} onClick={onPress}>
      {label}
    </button>
  );

  const pickCategory = (value: string) => {
    const ageCategories = toggleAgeCategory(filters.ageCategories, value);
    const range = categoriesYearRange(ageCategories);
    change({ ageCategories, birthYearStart: range.start, birthYearEnd: range.end });
  };

  const pickYear = (which: 'birthYearStart' | 'birthYearEnd', value: string) =>
    change({ [which]: value || null, ageCategories: [] } as Partial<UserFilters>);

  const apply = () => {
    onSelect?.(filters);
    dismiss();
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('filters.title')} />
      <div className={`${styles.body} ${styles.narrow}`}>
        <section className={styles.section}>
          <h2 className={styles.sectionTitle}>{t('filters.gender')}</h2>
          <div className={styles.chips}>
            {GENDERS.map((gender) =>
              chip(gender, filters.gender === gender, t(`gender.${gender}`), () => change({ gender: filters.gender === gender ? null : gender })),
            )}
          </div>
        </section>

        <section className={styles.section}>
          <h2 className={styles.sectionTitle}>{t('filters.ageCategory')}</h2>
          <p className={styles.muted}>{t('filters.ageCategoryHint')}</p>
          <div className={styles.chips}>
            {AGE_CATEGORIES.map((category) =>
              chip(category.value, filters.ageCategories.includes(category.value), t(`ageCategories.${category.value}`), () => pickCategory(category.value)),
            )}
          </div>
          <h3 className={styles.sectionTitle}>{t('filters.preciseSelection')}</h3>
          <div className={styles.pair}>
            {(['birthYearStart', 'birthYearEnd'] as const).map((which) => (
              <label key={which} className={styles.muted}>
                {t(which === 'birthYearStart' ? 'filters.from' : 'filters.to')}
                <select className={styles.select} value={filters[which] ?? ''} onChange={(event) => pickYear(which, event.target.value)}>
                  <option value="">{t('filters.anyYear')}</option>
                  {years.map((year) => (
                    <option key={year} value={year}>
                      {year}
                    </option>
                  ))}
                </select>
              </label>
            ))}
          </div>
        </section>

        <section className={styles.section}>
          <h2 className={styles.sectionTitle}>
            {filters.grades.length > 0 ? t('filters.beltCount', { count: filters.grades.length }) : t('filters.belt')}
          </h2>
          <div className={styles.chips}>
            {belts.map(({ value }) =>
              chip(value, filters.grades.includes(value), <BeltText code={value} />, () => change({ grades: toggled(filters.grades, value) })),
            )}
          </div>
        </section>

        {!hideStatusFilter ? (
          <section className={styles.section}>
            <h2 className={styles.sectionTitle}>{t('filters.status')}</h2>
            <div className={styles.chips}>
              {MEMBER_STATUSES.map((status) =>
                chip(status, filters.status.includes(status), t(`status.${status}`), () => change({ status: toggled(filters.status, status) })),
              )}
            </div>
          </section>
        ) : null}

        <section className={styles.section}>
          <h2 className={styles.sectionTitle}>{t('filters.sortBy')}</h2>
          <div className={styles.chips}>
            {ORDER_BY.map((orderBy) => chip(orderBy, filters.orderBy === orderBy, t(`filters.orderBy.${orderBy}`), () => change({ orderBy })))}
          </div>
          <div className={styles.chips}>
            {(['asc', 'desc'] as const).map((orderDir) =>
              chip(orderDir, filters.orderDir === orderDir, t(`filters.orderDir.${orderDir}`), () => change({ orderDir })),
            )}
          </div>
        </section>

        <div className={styles.footer}>
          <Button title={t('filters.clear')} variant="secondary" onClick={() => setFilters(DEFAULT_USER_FILTERS)} />
          <Button title={t('filters.apply')} onClick={apply} />
        </div>
      </div>
    </div>
  );
}
