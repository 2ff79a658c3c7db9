#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

// Plays clips from a scene object. What plays, and until when, follows the
// unscaled clock, so sounds run on while the game is paused (time scale 0)
// and end at the same moment with or without a sound device. Disabling or
// destroying the object stops its sounds.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(AudioClipPtr clip);

  float volume() const { return volume_; }
  // Kept within 0..1 (callers may ask for a little more than 1).
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  // Used from the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  // Silent but still running.
  void SetMute(bool mute);
  // Plays the clip whenever the source becomes enabled.
  bool playOnAwake = false;

  // Starts the clip from its beginning (again, when it already plays). Not
  // played, with a warning, while the object is inactive or the source disabled.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // The clip is sounding: started, not yet at its end (never, when looping), not paused.
  bool isPlaying() const;
  // Seconds into the clip; 0 when stopped.
  float time() const;

  // Plays a clip once at volume x volumeScale, beside whatever else this
  // source plays. Stop ends it too; isPlaying does not count it.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  bool CanPlay(const char* what);
  // The volume a voice of this source is heard at.
  float OutputVolume(float scale) const;

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool paused_ = false;
  bool warnedInactive_ = false;
  AudioOutput::VoiceId main_ = 0;
};
