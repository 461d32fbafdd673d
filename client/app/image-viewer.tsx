import { ImageViewerScreen } from '@/components/ui/imageViewer/ImageViewerScreen';

export default ImageViewerScreen;
