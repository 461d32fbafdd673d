import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { calendarOutline, callOutline, globeOutline, linkOutline, locationOutline, lockClosedOutline, mailOutline, peopleOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { formatStagePrice, formatStageStatus, getStageStatusColor } from '../format';
import type { Stage } from '../types';
import { contactLinks, firstContact } from './detailRules';
import { StageSections, type FoldingSection } from './StageSections';
import styles from './StageDetail.module.css';

const openLink = (href: string) => {
  if (href.startsWith('http')) window.open(href, '_blank', 'noopener,noreferrer');
  else window.location.href = href;
};

export function StageDetailView({ stage }: { stage: Stage }) {
  const { t } = useTranslation('stages');
  const [open, setOpen] = useState<FoldingSection | null>(null);
  const links = contactLinks(stage);
  const contact = firstContact(links);
  const title = stage.title?.trim() || t('card.untitled', { id: stage.id });
  const internal = stage.access === 'internal';

  const figures = [
    { key: 'participants', icon: peopleOutline, value: stage.participants?.length ?? 0 },
    { key: 'dates', icon: calendarOutline, value: stage.dates?.length ?? 0 },
    { key: 'locations', icon: locationOutline, value: stage.locations?.length ?? 0 },
  ];

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('detail.fallbackTitle')} />
      <div className={styles.scroll}>
        <div className={styles.body}>
          <section className={styles.card} aria-labelledby="stage-title">
            <div className={styles.top}>
              <span className={styles.badge} style={{ backgroundColor: getStageStatusColor(stage.status) }}>
                {formatStageStatus(stage.status, t)}
              </span>
              {stage.price > 0 ? <span className={styles.price}>{formatStagePrice(stage.price, t)}</span> : null}
            </div>
            <h2 id="stage-title" className={styles.title}>
              {title}
            </h2>
            {stage.description ? <p className={styles.description}>{stage.description}</p> : null}
            <div className={styles.figures}>
              {figures.map((figure) => (
                <div key={figure.key} className={styles.figure}>
                  <span className={styles.figureValue}>
                    <Icon icon={figure.icon} size={16} />
                    {figure.value}
                  </span>
                  <span className={styles.muted}>{t(`detail.figures.${figure.key}`)}</span>
                </div>
              ))}
              <div className={styles.figure}>
                <span className={`${styles.figureValue} ${styles.figureAccess}`}>
                  <Icon icon={internal ? lockClosedOutline : globeOutline} size={16} />
                  {internal ? t('access.internal') : t('access.public')}
                </span>
                <span className={styles.muted}>{t('detail.figures.access')}</span>
              </div>
            </div>
          </section>
          <StageSections stage={stage} open={open} onToggle={(section) => setOpen((current) => (current === section ? null : section))} />
          {contact ? (
            <section className={styles.section} aria-label={t('detail.sections.contact')}>
              <h2 className={styles.sectionHead}>{t('detail.sections.contact')}</h2>
              <div className={styles.sectionBody}>
                {links.email ? (
                  <a className={styles.contact} href={links.email}>
                    <Icon icon={mailOutline} size={18} />
                    {stage.contactEmail?.trim()}
                  </a>
                ) : null}
                {links.phone ? (
                  <a className={styles.contact} href={links.phone}>
                    <Icon icon={callOutline} size={18} />
                    {stage.contactPhone?.trim()}
                  </a>
                ) : null}
                {links.website ? (
                  <a className={styles.contact} href={links.website} target="_blank" rel="noopener noreferrer">
                    <Icon icon={linkOutline} size={18} />
                    {t('detail.website')}
                  </a>
                ) : null}
              </div>
            </section>
          ) : null}
        </div>
      </div>
      <div className={styles.footer}>
        <div className={styles.footerInner}>
          {contact ? <Button title={t('detail.contact')} variant="secondary" size="large" onClick={() => openLink(contact)} /> : null}
          <Button title={t('detail.register')} size="large" disabled />
        </div>
      </div>
    </div>
  );
}
