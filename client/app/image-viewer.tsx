export { ImageViewerScreen as default } from '@/features/images/ImageViewerScreen';
