export { ImageCropperScreen as default } from '@/features/images/ImageCropperScreen';
