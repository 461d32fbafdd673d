import { useNavigate } from 'react-router';
import { chevronForward, documentTextOutline, playCircleOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ToRateBadge, type ClassMaterialContext } from '@/features/ratings/embeds';
import { firstLine } from '../format';
import type { Material } from '../types';
import styles from './ClassMaterials.module.css';

export interface MaterialListItemProps {
  material: Material;
  classId: number;
  classDate: string | null;
  rating: Omit<ClassMaterialContext, 'classId' | 'materialId'>;
}

/** One material of a class: opens its class view. */
export function MaterialListItem({ material, classId, classDate, rating }: MaterialListItemProps) {
  const navigate = useNavigate();
  const preview = firstLine(material.content);
  return (
    <button type="button" className={styles.item} onClick={() => navigate(`/materials/${material.id}?classId=${classId}`)}>
      <Icon
        icon={material.youtube_link ? playCircleOutline : documentTextOutline}
        size={26}
        color={material.youtube_link ? '#FF0000' : 'var(--color-primary)'}
      />
      <span className={styles.text}>
        <span className={styles.title}>{material.title}</span>
        {preview ? <span className={styles.preview}>{preview}</span> : null}
        <ToRateBadge {...rating} classId={classId} materialId={material.id} classDate={classDate} />
      </span>
      <Icon icon={chevronForward} size={18} color="var(--color-textSecondary)" />
    </button>
  );
}
