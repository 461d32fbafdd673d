import { useTranslation } from 'react-i18next';
import { calendarOutline } from 'ionicons/icons';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { Icon } from '@/components/ui/Icon';
import type { Sport } from '@/features/belts/types';
import { datesChanged, dayOf, filtersChanged, startOfDay, type StatusFilter } from './classListRules';
import { useOwnerClassesStore } from './ownerClassesStore';
import styles from './OwnerClasses.module.css';

const STATUSES: readonly StatusFilter[] = ['all', 'normal', 'canceled', 'moved'];

// The pickers speak ISO instants; the filters keep calendar days.
const pickerValue = (day: string | null) => startOfDay(day ?? '')?.toISOString() ?? null;
const dayOfPicked = (iso: string) => dayOf(new Date(iso));

/** Search, status, sport and period of the owner's class list. */
export function ClassFiltersBar({ sports }: { sports: readonly Sport[] }) {
  const { t } = useTranslation('classes');
  const { filters, showFilters, setFilters, resetFilters, resetDateFilters, toggleFilters } = useOwnerClassesStore();

  return (
    <div className={styles.filters}>
      <div className={styles.toolbar}>
        <input
          className={styles.search}
          type="search"
          value={filters.search}
          placeholder={t('ownerClasses.filters.search')}
          aria-label={t('ownerClasses.filters.search')}
          onChange={(event) => setFilters({ search: event.target.value })}
        />
        <select
          className={styles.menu}
          aria-label={t('ownerClasses.filters.status')}
          value={filters.status}
          onChange={(event) => setFilters({ status: event.target.value as StatusFilter })}
        >
          {STATUSES.map((status) => (
            <option key={status} value={status}>
              {status === 'all' ? t('ownerClasses.filters.allStatuses') : t(`ownerClasses.status.${status}`)}
            </option>
          ))}
        </select>
        {sports.length > 1 ? (
          <select
            className={styles.menu}
            aria-label={t('ownerClasses.filters.sport')}
            value={filters.sportId ?? ''}
            onChange={(event) => setFilters({ sportId: event.target.value ? Number(event.target.value) : null })}
          >
            <option value="">{t('ownerClasses.filters.allSports')}</option>
            {sports.map((sport) => (
              <option key={sport.id} value={sport.id}>
                {sport.name}
              </option>
            ))}
          </select>
        ) : null}
        <button
          type="button"
          className={`${styles.toggle} ${showFilters ? styles.toggleOn : ''}`}
          aria-expanded={showFilters}
          onClick={toggleFilters}
        >
          <Icon icon={calendarOutline} size={18} />
          {t('ownerClasses.filters.dates')}
        </button>
      </div>
      {showFilters ? (
        <div className={styles.dates}>
          <DatePicker
            label={t('ownerClasses.filters.from')}
            placeholder={t('ownerClasses.filters.anyDay')}
            value={pickerValue(filters.startDate)}
            onChange={(iso) => setFilters({ startDate: dayOfPicked(iso) })}
          />
          <DatePicker
            label={t('ownerClasses.filters.to')}
            placeholder={t('ownerClasses.filters.anyDay')}
            value={pickerValue(filters.endDate)}
            onChange={(iso) => setFilters({ endDate: dayOfPicked(iso) })}
          />
        </div>
      ) : null}
      <div className={styles.links}>
        {datesChanged(filters) ? (
          <button type="button" className={styles.link} onClick={resetDateFilters}>
            {t('ownerClasses.filters.clearDates')}
          </button>
        ) : null}
        {filtersChanged(filters) ? (
          <button type="button" className={styles.link} onClick={resetFilters}>
            {t('ownerClasses.filters.reset')}
          </button>
        ) : null}
      </div>
    </div>
  );
}
