import { useState } from 'react';
import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { alertCircle, chevronDown, chevronUp } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { RatingDisplay } from '../display/RatingDisplay';
import { formatDateTime } from '../display/dates';
import {
  attentionOrder,
  fullName,
  groupByClass,
  groupByUser,
  needsAttention,
  studentsNeedingAttention,
  type CriterionScore,
} from '../logic/aggregates';
import {
  useMaterialClassesList,
  useMaterialClassStudents,
  useMaterialRatingOverview,
  useMaterialStudentClasses,
  useMaterialStudentsList,
} from '../queries';
import { ATTENTION_THRESHOLD, type MaterialClassRow, type MaterialStudentRow } from '../types';
import { DistributionChart, EvolutionChart } from './charts';
import styles from '../Ratings.module.css';

interface Props {
  academyId: number;
  materialId: number;
}

/** The owner's view of how a material is rated: overview, charts, per class and per student. */
export function MaterialRatingsSection({ academyId, materialId }: Props) {
  const { width } = useResponsiveLayout();
  const classes = useMaterialClassesList(academyId, materialId);
  const classRows = Array.isArray(classes.data) ? classes.data : [];
  return (
    <div className={styles.list} data-testid="material-ratings">
      <OverviewCard academyId={academyId} materialId={materialId} />
      <div className={width >= 768 ? styles.chartsWide : styles.charts}>
        <EvolutionChart classes={classRows} />
        <DistributionChart classes={classRows} />
      </div>
      <RatingTabs academyId={academyId} materialId={materialId} classes={classes.data} classesLoading={classes.isPending} />
    </div>
  );
}

function OverviewCard({ academyId, materialId }: Props) {
  const { t } = useTranslation('ratings');
  const overview = useMaterialRatingOverview(academyId, materialId);
  let body;
  if (overview.isPending) body = <p className={styles.muted}>{t('common.loading')}</p>;
  else if (!overview.data || !(overview.data.rating_count > 0)) body = <p className={styles.muted}>{t('common.noRatings')}</p>;
  else {
    const { average, rating_count, per_type } = overview.data;
    body = (
      <>
        <div className={styles.row}>
          <span className={styles.rowLabel}>{t('section.average')}</span>
          {average === null || average === undefined ? <span>-</span> : <RatingDisplay average={average} />}
        </div>
        <div className={styles.row}>
          <span className={styles.rowLabel}>{t('section.count')}</span>
          <span className={styles.strong}>{rating_count}</span>
        </div>
        <h3 className={styles.subTitle}>{t('section.byCriterion')}</h3>
        {(per_type ?? []).map((row) => (
          <div key={row.type} className={styles.row}>
            <span className={styles.rowLabel}>{t(`criteria.${row.type}`, { defaultValue: row.type })}</span>
            <RatingDisplay average={row.average} size={12} />
          </div>
        ))}
      </>
    );
  }
  return (
    <section className={styles.card} data-testid="rating-overview">
      <h2 className={styles.cardTitle}>{t('section.overviewTitle')}</h2>
      {body}
    </section>
  );
}

function RatingTabs({
  academyId,
  materialId,
  classes,
  classesLoading,
}: Props & { classes: MaterialClassRow[] | undefined; classesLoading: boolean }) {
  const { t } = useTranslation('ratings');
  const [tab, setTab] = useState<'classes' | 'students'>('classes');
  const students = useMaterialStudentsList(academyId, materialId);
  const tabs = [
    { id: 'classes' as const, label: t('section.classesTab'), count: classes?.length ?? 0 },
    { id: 'students' as const, label: t('section.studentsTab'), count: students.data?.length ?? 0 },
  ];
  return (
    <section className={styles.card}>
      <div className={styles.tabs} role="tablist">
        {tabs.map((item) => (
          <button
            key={item.id}
            type="button"
            role="tab"
            aria-selected={tab === item.id}
            className={tab === item.id ? styles.tabActive : styles.tab}
            onClick={() => setTab(item.id)}
          >
            {item.label}
            {item.count > 0 ? <span className={styles.countBadge}>{item.count}</span> : null}
          </button>
        ))}
      </div>
      {tab === 'classes' ? (
        classesLoading ? (
          <p className={styles.muted}>{t('common.loading')}</p>
        ) : !classes?.length ? (
          <p className={styles.muted}>{t('section.noClasses')}</p>
        ) : (
          <ul className={styles.list}>
            {classes.map((row) => (
              <li key={row.class_id}>
                <ClassRow academyId={academyId} materialId={materialId} row={row} />
              </li>
            ))}
          </ul>
        )
      ) : students.isPending ? (
        <p className={styles.muted}>{t('common.loading')}</p>
      ) : !students.data?.length ? (
        <p className={styles.muted}>{t('section.noStudents')}</p>
      ) : (
        <StudentsTab academyId={academyId} materialId={materialId} students={students.data} />
      )}
    </section>
  );
}

function Expandable({ head, children, label }: { head: ReactNode; children: () => ReactNode; label: string }) {
  const { t } = useTranslation('ratings');
  const [open, setOpen] = useState(false);
  return (
    <div className={styles.expandable}>
      <button
        type="button"
        className={styles.rowButton}
        aria-expanded={open}
        aria-label={`${label} - ${open ? t('section.collapse') : t('section.expand')}`}
        onClick={() => setOpen((value) => !value)}
      >
        {head}
        <Icon icon={open ? chevronUp : chevronDown} size={18} />
      </button>
      {open ? <div className={styles.details}>{children()}</div> : null}
    </div>
  );
}

function CriterionLines({ ratings }: { ratings: CriterionScore[] }) {
  const { t } = useTranslation('ratings');
  return (
    <>
      {ratings.map((r, i) => (
        <div key={`${r.type}-${i}`} className={styles.criterionLine}>
          <span>{t(`criteria.${r.type}`, { defaultValue: r.type })}</span>
          <span className={styles.strong}>{r.score.toFixed(1)}</span>
        </div>
      ))}
    </>
  );
}

function ClassRow({ academyId, materialId, row }: Props & { row: MaterialClassRow }) {
  const { t } = useTranslation('ratings');
  const date = formatDateTime(row.original_date) ?? t('common.dateUnavailable');
  return (
    <Expandable
      label={row.title}
      head={
        <>
          <span className={styles.rowMain}>
            <span className={styles.rowTitle}>{row.title}</span>
            <span className={styles.muted}>{date}</span>
          </span>
          <span className={styles.rowEnd}>
            <RatingDisplay average={row.average} size={12} />
            <span className={styles.muted}>{t('common.voteCount', { count: row.rating_count })}</span>
          </span>
        </>
      }
    >
      {() => <ClassStudents academyId={academyId} materialId={materialId} classId={row.class_id} />}
    </Expandable>
  );
}

function DetailSkeleton() {
  return (
    <div role="status" style={{ display: 'flex', flexDirection: 'column', gap: 8, paddingTop: 10 }}>
      <SkeletonPlaceholder height={40} />
      <SkeletonPlaceholder height={40} />
    </div>
  );
}

function ClassStudents({ academyId, materialId, classId }: Props & { classId: number }) {
  const { t } = useTranslation('ratings');
  const query = useMaterialClassStudents(academyId, materialId, classId);
  if (query.isPending) return <DetailSkeleton />;
  const groups = groupByUser(Array.isArray(query.data) ? query.data : []);
  if (groups.length === 0) return <p className={styles.muted}>{t('section.noClassStudents')}</p>;
  return (
    <>
      <p className={styles.subTitle}>{t('section.classStudents', { count: groups.length })}</p>
      {groups.map((group) => (
        <div key={group.user_id} className={styles.subItem}>
          <div className={styles.row}>
            <span className={styles.strong}>{fullName(group.first_name, group.last_name) || t('common.student', { id: group.user_id })}</span>
            <RatingDisplay average={group.average} size={12} />
          </div>
          <CriterionLines ratings={group.ratings} />
        </div>
      ))}
    </>
  );
}

function StudentsTab({ academyId, materialId, students }: Props & { students: MaterialStudentRow[] }) {
  const { t } = useTranslation('ratings');
  const flagged = studentsNeedingAttention(students);
  const nameOf = (s: MaterialStudentRow) => fullName(s.first_name, s.last_name) || t('common.student', { id: s.user_id });
  return (
    <>
      {flagged.length > 0 ? (
        <div className={styles.attention} data-testid="attention-block">
          <p className={styles.attentionTitle}>
            <Icon icon={alertCircle} size={18} />
            {t('section.attentionTitle')}
          </p>
          <p className={styles.muted}>{t('section.attentionCount', { count: flagged.length, threshold: ATTENTION_THRESHOLD })}</p>
          {flagged.map((s) => (
            <div key={s.user_id} className={styles.row}>
              <span>{nameOf(s)}</span>
              <RatingDisplay average={s.average} size={12} />
            </div>
          ))}
        </div>
      ) : null}
      <ul className={styles.list} data-testid="students-list">
        {attentionOrder(students).map((s) => (
          <li key={s.user_id}>
            <Expandable
              label={nameOf(s)}
              head={
                <>
                  <span className={styles.rowMain}>
                    <span className={styles.rowTitle}>
                      {nameOf(s)}{' '}
                      {needsAttention(s.average) ? (
                        <Icon icon={alertCircle} size={16} color="var(--color-error)" label={t('section.needsAttention')} />
                      ) : null}
                    </span>
                    <span className={styles.muted}>{t('common.ratingCount', { count: s.rating_count })}</span>
                  </span>
                  <RatingDisplay average={s.average} size={12} />
                </>
              }
            >
              {() => <StudentClasses academyId={academyId} materialId={materialId} userId={s.user_id} />}
            </Expandable>
          </li>
        ))}
      </ul>
    </>
  );
}

function StudentClasses({ academyId, materialId, userId }: Props & { userId: number }) {
  const { t } = useTranslation('ratings');
  const query = useMaterialStudentClasses(academyId, materialId, userId);
  if (query.isPending) return <DetailSkeleton />;
  const groups = groupByClass(Array.isArray(query.data) ? query.data : []);
  if (groups.length === 0) return <p className={styles.muted}>{t('section.noStudentClasses')}</p>;
  return (
    <>
      <p className={styles.subTitle}>{t('section.studentClasses', { count: groups.length })}</p>
      {groups.map((group) => (
        <div key={group.class_id} className={styles.subItem}>
          <div className={styles.row}>
            <span className={styles.rowMain}>
              <span className={styles.strong}>{group.class_title}</span>
              <span className={styles.muted}>{formatDateTime(group.original_date) ?? t('common.dateUnavailable')}</span>
            </span>
            {group.ratings.length > 0 ? <RatingDisplay average={group.average} size={12} /> : <span>-</span>}
          </div>
          <CriterionLines ratings={group.ratings} />
        </div>
      ))}
    </>
  );
}

