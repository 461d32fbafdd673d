import { useTranslation } from 'react-i18next';
import { Icon } from '@/components/ui/Icon';
import { conditionCssColor, getConditionConfig } from './conditions';
import styles from './ConditionBadge.module.css';

export type ConditionBadgeSize = 'overlay' | 'overlay-medium' | 'overlay-large' | 'small' | 'medium';

const OVERLAY: Record<string, { diameter: number; border: number; symbol: number }> = {
  overlay: { diameter: 20, border: 2, symbol: 11 },
  'overlay-medium': { diameter: 28, border: 2.5, symbol: 14 },
  'overlay-large': { diameter: 36, border: 3, symbol: 16 },
};

export interface ConditionBadgeProps {
  condition: string | null | undefined;
  size?: ConditionBadgeSize;
  /** For "small": the label next to the symbol. "medium" always shows it. */
  showLabel?: boolean;
  className?: string;
}

/**
 * A user's physical condition: a coloured disc with a white symbol to lay on
 * an avatar (the overlay sizes), or the symbol and label inline. Nothing
 * without a condition.
 */
export function ConditionBadge({ condition, size = 'overlay', showLabel = false, className }: ConditionBadgeProps) {
  const { t } = useTranslation();
  const config = getConditionConfig(condition);
  if (!config) return null;
  const color = conditionCssColor(config.color);
  const label = t(config.labelKey);
  const overlay = OVERLAY[size];
  if (overlay) {
    return (
      <span
        className={[styles.overlay, className].filter(Boolean).join(' ')}
        style={{ width: overlay.diameter, height: overlay.diameter, borderWidth: overlay.border, backgroundColor: color }}
        role="img"
        aria-label={label}
        title={label}
      >
        <Icon icon={config.icon} size={overlay.symbol} color="#ffffff" />
      </span>
    );
  }
  const withLabel = size === 'medium' || showLabel;
  return (
    <span className={[styles.inline, styles[size], className].filter(Boolean).join(' ')} style={{ color }}>
      <Icon icon={config.icon} size={size === 'medium' ? 18 : 14} label={withLabel ? undefined : label} />
      {withLabel && <span>{label}</span>}
    </span>
  );
}
