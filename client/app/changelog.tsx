import { ChangelogScreen } from '@/components/versionGate/ChangelogScreen';

export default ChangelogScreen;
