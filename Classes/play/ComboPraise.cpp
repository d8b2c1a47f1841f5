/*
 * Turns a combo count into animation calls: show() first plays the one text chosen by threshold,
 * then brings the effects in line with the count. Both lists are filled from outside and must be
 * in ascending order of threshold, since the first entry is taken as the lowest. An effect's
 * active flag carries over from one call to the next and decides whether its movement is started,
 * left running or put back to the add movement.
 */
#include "play/ComboPraise.h"

#include "anim/Armature.h"
#include "render/LabelAtlas.h"

int ComboPraise::textIndexFor(int count) const {
    if (texts.empty() || count < texts.front().threshold) {
        return -1;
    }
    // With thresholds 3, 5 and 8, a count of 4 gets the text of 5, the first one not below it, and
    // 9 gets the last.
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].threshold >= count) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(texts.size()) - 1;
}

std::string ComboPraise::addMovementOf(const engine::Armature* animation) {
    return animation ? addMovementOf(animation->getArmatureName()) : std::string();
}

std::string ComboPraise::addMovementOf(const std::string& armatureName) {
    return armatureName + "_add";
}

std::string ComboPraise::textOf(int count, const std::string& suffix) {
    return std::to_string(count) + suffix;
}

void ComboPraise::show(int count) {
    showText(count);
    showEffects(count);
}

void ComboPraise::showText(int count) {
    const int index = textIndexFor(count);
    if (index < 0) {
        return;
    }
    COMBOFONTWITHHIT& text = texts[static_cast<size_t>(index)];
    if (!text.animation) {
        return;
    }
    if (text.label) {
        text.label->setString(textOf(count, text.suffix));
    }
    text.animation->getAnimation()->stop();
    text.animation->getAnimation()->play(text.movement);
}

void ComboPraise::backToAdd(COMBOEFFECT& effect) {
    effect.active = false;
    effect.shown = true;
    if (effect.animation) {
        effect.animation->getAnimation()->stop();
        effect.animation->getAnimation()->play(addMovementOf(effect.animation));
    }
}

void ComboPraise::showEffects(int count) {
    if (effects.empty()) {
        return;
    }
    if (count < effects.front().threshold) {
        for (COMBOEFFECT& effect : effects) {
            if (effect.active) {
                backToAdd(effect);
            }
        }
        return;
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        COMBOEFFECT& effect = effects[i];
        const bool last = i + 1 == effects.size();
        if (effect.current) {
            if (count == effect.threshold) {
                effect.shown = false;
                if (effect.animation) {
                    effect.animation->getAnimation()->stop();
                    effect.animation->getAnimation()->play(effect.movement);
                }
            }
            continue;
        }
        if (effect.threshold < count && !last) {
            if (effect.active) {
                backToAdd(effect);
            }
            continue;
        }
        // The first banded effect whose threshold is not below the count plays. With thresholds 3,
        // 6 and 9, counts 4 and 5 both pick 6, and the active flag keeps the second call from
        // restarting it.
        if (effect.animation && !effect.active) {
            effect.animation->getAnimation()->stop();
            effect.shown = false;
            effect.animation->getAnimation()->play(effect.movement);
            effect.active = true;
        }
        break;
    }
}
