import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import styles from './MemberProfile.module.css';

/** The outline of the profile while the member loads, in the shape of the layout to come. */
export function ProfileSkeleton({ wide }: { wide: boolean }) {
  if (wide) {
    return (
      <div className={styles.wide} data-testid="profile-skeleton">
        <div className={styles.column}>
          <SkeletonPlaceholder variant="section" height={220} />
          <SkeletonPlaceholder variant="section" height={140} />
        </div>
        <div className={styles.column}>
          <SkeletonPlaceholder variant="section" height={90} />
          <SkeletonPlaceholder variant="section" height={200} />
        </div>
      </div>
    );
  }
  return (
    <div data-testid="profile-skeleton">
      <div className={styles.skeletonBand}>
        <SkeletonPlaceholder variant="circle" height={80} />
        <SkeletonPlaceholder width={180} height={22} />
        <SkeletonPlaceholder width={110} height={18} />
      </div>
      <div className={styles.cards}>
        <SkeletonPlaceholder variant="section" />
        <SkeletonPlaceholder variant="section" height={64} />
        <SkeletonPlaceholder variant="section" />
      </div>
    </div>
  );
}
