import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { documentOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { useDismiss } from '@/components/ui/navigation';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { shortDate } from '../format';
import { useAcademyMaterialsQuery } from '../queries';
import { ContentCard, LinkCard, TagPills, VideoCard } from './MaterialSections';
import shared from '../Materials.module.css';

/** A member's view of one material of the library. */
export function StudentMaterialScreen() {
  const { t, i18n } = useTranslation(['materials', 'common']);
  const { id } = useParams();
  const dismiss = useDismiss();
  const academyId = useActiveAcademyId();
  const query = useAcademyMaterialsQuery(academyId);
  const material = query.data?.find((m) => String(m.id) === id);

  let body;
  if (!material && (query.isPending && academyId !== null)) body = <p className={shared.muted}>{t('common:loading')}</p>;
  else if (!material)
    body = (
      <div className={shared.centered}>
        <Icon icon={documentOutline} size={48} color="var(--color-textSecondary)" />
        <h2>{t('detail.notFoundTitle')}</h2>
        <Button title={t('common:buttons.back')} variant="secondary" onClick={dismiss} />
      </div>
    );
  else
    body = (
      <>
        <h1 className={shared.cardTitle} style={{ fontSize: 22 }}>
          {material.title}
        </h1>
        <TagPills material={material} />
        <ContentCard material={material} />
        <VideoCard material={material} height={190} />
        <LinkCard material={material} />
        <p className={shared.muted}>
          {t('detail.createdOn')} {shortDate(material.created_at, i18n.language)}
        </p>
      </>
    );

  return (
    <div className={shared.screen}>
      <DetailHeader title={t('detail.title')} />
      <div className={shared.body}>{body}</div>
    </div>
  );
}
