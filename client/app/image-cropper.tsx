import { ImageCropperScreen } from '@/components/ui/imageCropper/ImageCropperScreen';

export default ImageCropperScreen;
