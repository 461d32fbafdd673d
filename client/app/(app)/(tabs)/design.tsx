import { DesignScreen } from '@/components/ui/design/DesignScreen';

export default DesignScreen;
