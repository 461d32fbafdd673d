import type { CSSProperties } from 'react';
import styles from './SkeletonPlaceholder.module.css';

export type SkeletonVariant = 'line' | 'circle' | 'section' | 'kpi' | 'chart' | 'pie';

const DEFAULT_SIZE: Record<SkeletonVariant, { width: number | string; height: number }> = {
  line: { width: '100%', height: 20 },
  circle: { width: 40, height: 40 },
  section: { width: '100%', height: 100 },
  kpi: { width: '100%', height: 180 },
  chart: { width: '100%', height: 360 },
  pie: { width: '100%', height: 440 },
};

export interface SkeletonPlaceholderProps {
  variant?: SkeletonVariant;
  width?: number | string;
  height?: number | string;
  style?: CSSProperties;
  className?: string;
}

export function SkeletonPlaceholder({ variant = 'line', width, height, style, className }: SkeletonPlaceholderProps) {
  const size = DEFAULT_SIZE[variant];
  const box: CSSProperties = {
    width: width ?? (variant === 'circle' ? height ?? size.width : size.width),
    height: height ?? size.height,
    ...style,
  };
  if (variant === 'chart') {
    // The pulse is on each piece so the outline of tabs, chart and summary reads while loading.
    return (
      <div className={`${styles.chart} ${className ?? ''}`} style={box} aria-hidden data-testid="skeleton-chart">
        <div className={styles.tabs}>
          <div className={`${styles.block} ${styles.tab}`} />
          <div className={`${styles.block} ${styles.tab}`} />
          <div className={`${styles.block} ${styles.tab}`} />
        </div>
        <div className={`${styles.block} ${styles.chartArea}`} />
        <div className={`${styles.block} ${styles.line}`} style={{ height: 16, width: '70%' }} />
        <div className={`${styles.block} ${styles.line}`} style={{ height: 16, width: '45%' }} />
      </div>
    );
  }
  return <div className={`${styles.block} ${styles[variant]} ${className ?? ''}`} style={box} aria-hidden />;
}
