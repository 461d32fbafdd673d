import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { useDismiss } from '@/components/ui/navigation';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useStageById } from '../queries';
import { stageIdOf } from './detailRules';
import { StageDetailView } from './StageDetailView';
import { StageLoadingView, StageMessageView } from './StageStateViews';

/** One workshop, `/stage-modal?id=`, over the screen it was opened from. */
export function StageModalScreen() {
  const { t } = useTranslation('stages');
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const [params] = useSearchParams();
  const raw = params.get('id');
  const id = stageIdOf(raw);
  const query = useStageById(id);

  if (id === null) {
    return <StageMessageView invalid title={t('detail.invalidTitle')} lines={[t('detail.invalidMessage', { id: raw ?? '' })]} />;
  }
  if (query.isPending) return <StageLoadingView />;
  if (!query.data) {
    return (
      <StageMessageView
        title={t('detail.notFoundTitle')}
        lines={[errorMessageOr(query.error, t('detail.notFoundMessage')), t('detail.requestedId', { id })]}
      />
    );
  }
  return <StageDetailView stage={query.data} />;
}
