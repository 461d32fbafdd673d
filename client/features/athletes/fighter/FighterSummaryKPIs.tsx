import { useTranslation } from 'react-i18next';
import { constructOutline, flameOutline, heartOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import styles from './Fighter.module.css';

function Kpi({ icon, color, value, label }: { icon: string; color: string; value: string | number; label: string }) {
  return (
    <div className={styles.kpi}>
      <Icon icon={icon} size={22} color={color} />
      <span className={styles.kpiValue} style={{ color }} title={String(value)}>
        {value}
      </span>
      <span className={styles.kpiLabel}>{label}</span>
    </div>
  );
}

/** Favourites, techniques to improve and the heaviest tag. */
export function FighterSummaryKPIs({ favorites, toImprove, focus }: { favorites: number; toImprove: number; focus: string | null }) {
  const { t } = useTranslation('athletes');
  return (
    <div className={styles.kpis}>
      <Kpi icon={heartOutline} color="var(--color-success)" value={favorites} label={t('fighter.kpis.favorites')} />
      <Kpi icon={constructOutline} color="var(--color-warning)" value={toImprove} label={t('fighter.kpis.toImprove')} />
      <Kpi icon={flameOutline} color="var(--color-primary)" value={focus ?? '-'} label={t('fighter.kpis.focus')} />
    </div>
  );
}
