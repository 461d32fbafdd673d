import { Avatar } from '@/components/ui/Avatar';
import { useProfileStore } from '@/stores/profileStore';

export function ProfilePhotoManager({ size = 120 }: { size?: number; editable?: boolean }) {
  const user = useProfileStore((state) => state.user);
  return <Avatar size={size} photoUrl={user?.profilePictureUrl} beltColor={user?.beltColor} />;
}
