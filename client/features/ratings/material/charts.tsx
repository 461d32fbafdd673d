import { format } from 'date-fns';
import { useTranslation } from 'react-i18next';
import { getDateLocale } from '@/utils/dateLocale';
import {
  distribution,
  distributionAxisMax,
  evolutionLabelIndexes,
  evolutionPoints,
  evolutionSpacing,
} from '../logic/aggregates';
import type { MaterialClassRow } from '../types';
import styles from '../Ratings.module.css';

const HEIGHT = 220;
const TOP = 16;
const BOTTOM = 28;
const LEFT = 30;
const RIGHT = 20;
const PLOT = HEIGHT - TOP - BOTTOM;

/** Class averages over time, oldest first. */
export function EvolutionChart({ classes }: { classes: readonly MaterialClassRow[] }) {
  const { t } = useTranslation('ratings');
  const points = evolutionPoints(classes);
  const locale = getDateLocale();
  let content;
  if (points.length < 2) {
    content = <p className={styles.muted}>{t('section.notEnoughData')}</p>;
  } else {
    const spacing = evolutionSpacing(points.length);
    const width = LEFT + RIGHT + spacing * (points.length - 1);
    const x = (i: number) => LEFT + i * spacing;
    const y = (value: number) => TOP + PLOT - (Math.max(0, Math.min(5, value)) / 5) * PLOT;
    const labelled = evolutionLabelIndexes(points.length);
    content = (
      <div className={styles.chartScroll}>
        <svg width={width} height={HEIGHT} role="img" aria-label={t('section.evolutionTitle')} data-testid="evolution-chart">
          {[0, 1, 2, 3, 4, 5].map((tick) => (
            <g key={tick}>
              <line x1={LEFT} x2={width - RIGHT / 2} y1={y(tick)} y2={y(tick)} stroke="var(--color-border)" strokeWidth={1} />
              <text x={LEFT - 8} y={y(tick) + 4} textAnchor="end" fontSize={11} fill="var(--color-textSecondary)">
                {Math.round(tick)}
              </text>
            </g>
          ))}
          <polyline
            fill="none"
            stroke="var(--color-primary)"
            strokeWidth={2}
            points={points.map((p, i) => `${x(i)},${y(p.value)}`).join(' ')}
          />
          {points.map((p, i) => (
            <g key={i}>
              <circle cx={x(i)} cy={y(p.value)} r={4} fill="var(--color-primary)">
                <title>{`${p.title} - ${format(p.date, 'EEEE d MMMM yyyy', { locale })}`}</title>
              </circle>
              {labelled.has(i) ? (
                <text x={x(i)} y={HEIGHT - 8} textAnchor="middle" fontSize={11} fill="var(--color-textSecondary)" data-testid="evolution-label">
                  {format(p.date, 'd MMM', { locale })}
                </text>
              ) : null}
            </g>
          ))}
        </svg>
      </div>
    );
  }
  return (
    <section className={styles.card}>
      <h3 className={styles.cardTitle}>{t('section.evolutionTitle')}</h3>
      {content}
    </section>
  );
}

const BAR_SLOT = 40;

/** How many classes fall in each band of class average. */
export function DistributionChart({ classes }: { classes: readonly MaterialClassRow[] }) {
  const { t } = useTranslation('ratings');
  let content;
  if (classes.length === 0) {
    content = <p className={styles.muted}>{t('common.noRatings')}</p>;
  } else {
    const bands = distribution(classes);
    const max = distributionAxisMax(bands.map((b) => b.count));
    const width = LEFT + RIGHT + BAR_SLOT * bands.length;
    const y = (value: number) => TOP + PLOT - (value / max) * PLOT;
    content = (
      <div className={styles.chartScroll}>
        <svg width={width} height={HEIGHT} role="img" aria-label={t('section.distributionTitle')} data-testid="distribution-chart">
          {[0, 1, 2, 3, 4, 5].map((section) => {
            const value = (max / 5) * section;
            return (
              <g key={section}>
                <line x1={LEFT} x2={width - RIGHT / 2} y1={y(value)} y2={y(value)} stroke="var(--color-border)" strokeWidth={1} />
                <text x={LEFT - 8} y={y(value) + 4} textAnchor="end" fontSize={11} fill="var(--color-textSecondary)">
                  {Math.round(value)}
                </text>
              </g>
            );
          })}
          {bands.map((b, i) => {
            const left = LEFT + i * BAR_SLOT + 6;
            return (
              <g key={b.band} data-testid={`band-${b.band}`} data-count={b.count}>
                {b.count > 0 ? (
                  <>
                    <rect x={left} y={y(b.count)} width={BAR_SLOT - 12} height={TOP + PLOT - y(b.count)} rx={4} fill="var(--color-primary)" />
                    <text x={left + (BAR_SLOT - 12) / 2} y={y(b.count) - 4} textAnchor="middle" fontSize={11} fill="var(--color-text)">
                      {b.count}
                    </text>
                  </>
                ) : null}
                <text x={left + (BAR_SLOT - 12) / 2} y={HEIGHT - 8} textAnchor="middle" fontSize={9} fill="var(--color-textSecondary)">
                  {b.band}
                </text>
              </g>
            );
          })}
        </svg>
      </div>
    );
  }
  return (
    <section className={styles.card}>
      <h3 className={styles.cardTitle}>{t('section.distributionTitle')}</h3>
      {content}
    </section>
  );
}
