import { useTranslation } from 'react-i18next';
import { useIsManager } from '@/features/profile/useRoles';
import type { ClassRecord } from '@/features/classes/types';
import { useClassMaterials } from '../queries';
import { MaterialListItem } from './MaterialListItem';
import styles from './ClassMaterials.module.css';

/** The class screen's "Materials" card; nothing while the class has none. */
export function ClassMaterialsCard({ k }: { k: ClassRecord }) {
  const { t } = useTranslation('materials');
  const isManager = useIsManager();
  const query = useClassMaterials(k.id);
  const materials = query.data ?? [];
  if (materials.length === 0) return null;
  const rating = {
    attended: k.enrollment_status === 'attended',
    enrolled: k.is_enrolled === true && k.enrollment_status !== 'canceled',
    isManager,
  };
  const classDate = k.actual_date ?? k.original_date ?? k.start_time ?? null;
  return (
    <section id="class-section-materials" className={styles.card}>
      <h2 className={styles.cardTitle}>{t('classCard.title', { count: materials.length })}</h2>
      <ul className={styles.list}>
        {materials.map((material) => (
          <li key={material.id}>
            <MaterialListItem material={material} classId={k.id} classDate={classDate} rating={rating} />
          </li>
        ))}
      </ul>
    </section>
  );
}
