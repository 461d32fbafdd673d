import { useEffect, useRef, useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams, useSearchParams } from 'react-router';
import { chevronBack, close, documentTextOutline } from 'ionicons/icons';
import { useTheme } from '@/components/theme/useTheme';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { useCanGoBack } from '@/components/ui/navigation';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { useResponsiveNavigation } from '@/components/navigation/ResponsiveNavigationContext';
import { useClass } from '@/features/classes/queries';
import { useActiveAcademyId, useIsManager } from '@/features/profile/useRoles';
import { MyRatingCard, RatingStatsCard, useRatingPromptOnLeave, type ClassMaterialContext } from '@/features/ratings/embeds';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { patternDate } from '../format';
import { tagLabelsOf } from '../library/filtering';
import { useClassMaterials, useMaterial } from '../queries';
import type { Material } from '../types';
import { ContentCard, LinkCard, VideoCard } from './MaterialSections';
import shared from '../Materials.module.css';
import styles from './ClassMaterial.module.css';

const positive = (text: string | null | undefined) => {
  const value = Number(text);
  return text && Number.isInteger(value) && value > 0 ? value : null;
};

/** The title of the route's copy of the material, shown only while the stored one loads. */
function placeholderTitle(encoded: string | null): string | null {
  if (!encoded) return null;
  try {
    const parsed = JSON.parse(encoded) as { title?: unknown };
    return typeof parsed.title === 'string' ? parsed.title : null;
  } catch {
    return null;
  }
}

/**
 * One material, opened from a class (`?classId=`) or from elsewhere
 * (`?academyId=`). The material shown is always the one the server sends:
 * the class's list, or the material itself outside a class.
 */
export function ClassMaterialScreen() {
  const { t } = useTranslation(['materials', 'common']);
  const { id } = useParams();
  const [params] = useSearchParams();
  const navigate = useNavigate();
  const canGoBack = useCanGoBack();
  const activeAcademyId = useActiveAcademyId();
  const isManager = useIsManager();
  const { setFullWidth } = useResponsiveNavigation();

  const materialId = positive(id);
  const classId = positive(params.get('classId'));
  const academyParam = positive(params.get('academyId'));
  const inClass = classId !== null;
  const academyId = academyParam ?? activeAcademyId;
  const asModal = academyParam !== null && !inClass;

  const classMaterials = useClassMaterials(classId);
  const single = useMaterial(inClass ? null : academyId, inClass ? null : materialId);
  const classQuery = useClass(academyId, classId);

  useEffect(() => {
    setFullWidth(true);
    return () => setFullWidth(false);
  }, [setFullWidth]);

  const material: Material | undefined = inClass ? classMaterials.data?.find((m) => m.id === materialId) : single.data;
  const loading = inClass ? classMaterials.isPending : single.isPending;
  const k = classQuery.data;
  const ctx: ClassMaterialContext = {
    classId: classId ?? 0,
    materialId: materialId ?? 0,
    // A late arrival counts as present: the server takes his ratings too.
    attended: k?.enrollment_status === 'attended' || k?.enrollment_status === 'late',
    enrolled: k?.is_enrolled === true && k.enrollment_status !== 'canceled',
    isManager,
  };
  const prompt = useRatingPromptOnLeave({ ...ctx, title: material?.title ?? null, known: !!material });

  const goBack = () => void navigate(-1);
  const leave = () => (inClass ? prompt.leave(goBack) : goBack());
  const control = canGoBack ? (
    <IconButton
      icon={asModal ? close : chevronBack}
      label={asModal ? t('common:accessibility.closeLabel') : t('common:accessibility.backLabel')}
      onPress={leave}
      color="#fff"
    />
  ) : null;

  if (materialId === null || (!inClass && academyId === null)) {
    return <Message control={control} title={t('classMaterial.invalid')} onBack={goBack} />;
  }
  if (!material && !loading) {
    return (
      <Message control={control} title={t('detail.notFoundTitle')} message={t('classMaterial.notFoundMessage')} onBack={goBack} />
    );
  }
  return (
    <ClassMaterialView
      material={material ?? null}
      placeholder={placeholderTitle(params.get('material'))}
      control={control}
      rating={
        inClass && material ? (
          <>
            <MyRatingCard {...ctx} />
            {isManager ? <RatingStatsCard classId={ctx.classId} materialId={ctx.materialId} /> : null}
          </>
        ) : null
      }
      // The prompt's hook records the play (it counts towards the prompt).
      onPlay={() => prompt.videoPlayed()}
    />
  );
}

function Message({ control, title, message, onBack }: { control: ReactNode; title: string; message?: string; onBack: () => void }) {
  const { t } = useTranslation(['materials', 'common']);
  return (
    <div className={shared.screen}>
      <div className={styles.bar}>{control}</div>
      <div className={shared.centered}>
        <Icon icon={documentTextOutline} size={48} color="var(--color-textSecondary)" />
        <h2>{title}</h2>
        {message ? <p className={shared.muted}>{message}</p> : null}
        <Button title={t('common:buttons.back')} variant="secondary" onClick={onBack} />
      </div>
    </div>
  );
}

const clamp = (value: number) => Math.min(1, Math.max(0, value));

function ClassMaterialView({
  material,
  placeholder,
  control,
  rating,
  onPlay,
}: {
  material: Material | null;
  placeholder: string | null;
  control: ReactNode;
  rating: ReactNode;
  onPlay: () => void;
}) {
  const { isDark } = useTheme();
  const { width } = useResponsiveLayout();
  const scroller = useRef<HTMLDivElement>(null);
  const [scroll, setScroll] = useState(0);

  const wide = width >= 1024;
  const medium = width >= 768;
  const videoHeight = wide ? 280 : 190;

  const iconStyle = { transform: `scale(${1 - 0.15 * clamp(scroll / 200)})`, opacity: 1 - clamp(scroll / 200) };
  const titleStyle = { transform: `translateY(${-15 * clamp(scroll / 250)}px)`, opacity: 1 - clamp((scroll - 100) / 150) };

  const title = material?.title ?? placeholder ?? '';
  const labels = material ? tagLabelsOf(material, true) : [];
  const date = material ? patternDate(material.created_at, 'd MMM yyyy') : '';

  let cards: ReactNode;
  if (!material) {
    cards = (
      <div role="status" aria-busy className={styles.column}>
        <SkeletonPlaceholder variant="section" height={120} />
        <SkeletonPlaceholder variant="section" height={190} />
      </div>
    );
  } else {
    const content = <ContentCard material={material} />;
    const media =
      material.youtube_link || material.web_link ? (
        <>
          <VideoCard material={material} height={videoHeight} onPlay={onPlay} />
          <LinkCard material={material} />
        </>
      ) : null;
    if (wide) {
      cards = (
        <div className={styles.columns}>
          <div className={styles.column}>
            {content}
            {rating}
          </div>
          {media ? <div className={styles.column}>{media}</div> : null}
        </div>
      );
    } else {
      // Medium and narrow windows stack the same blocks in this order.
      cards = (
        <div className={styles.column} data-layout={medium ? 'stacked' : 'single'}>
          {content}
          {media}
          {rating}
        </div>
      );
    }
  }

  return (
    <div className={`${shared.screen} ${styles.page}`}>
      <div ref={scroller} className={styles.scroller} onScroll={(event) => setScroll(event.currentTarget.scrollTop)}>
        <header className={styles.hero} style={{ background: isDark ? '#1a1a2e' : '#0a0a15' }}>
          <div className={styles.bar}>{control}</div>
          <div className={styles.heroIcon} style={iconStyle}>
            <Icon icon={documentTextOutline} size={40} color="#fff" />
          </div>
          <div style={titleStyle}>
            <h1 className={styles.heroTitle}>{title}</h1>
            {labels.length > 0 ? <p className={styles.heroMeta}>{labels.join(' · ')}</p> : null}
            {date ? <p className={styles.heroMeta}>{date}</p> : null}
          </div>
        </header>
        <div className={styles.content}>{cards}</div>
      </div>
    </div>
  );
}
