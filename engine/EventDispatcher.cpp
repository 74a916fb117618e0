/*
 * Holds the touch, key and pad listeners attached to nodes and passes input events to them. A
 * touch is offered down the draw order when it begins; the listeners that claim it are remembered
 * under its id and alone get its moves and its end. Key and pad events go through one shared
 * dispatch, which ends at a fallback listener unless the event is stopped. Handlers may add or
 * remove listeners while an event is being delivered, so delivery walks copies of the lists and
 * holds a reference to each listener in them.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/Assert.h"
#include "engine/Director.h"
#include "engine/FocusNavigator.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace eng {

namespace {

/// Numbers the nodes of a tree in the order they are drawn.
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, int>& order, int& next) {
  // The loops below rely on this order: children with a negative z must all come first, since the
  // first loop stops at the first one that is not negative.
  node->sortChildren();
  const auto& children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
    numberInDrawOrder(children[i], order, next);
  }
  // The node is numbered after its negative children and before the others, because it is drawn
  // between them: a child at z -1, the node and a child at z 0 get 0, 1 and 2.
  order[node] = next++;
  for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}

}  // namespace

// A failed check makes the add method return with nothing changed. The caller works out `attached`
// by searching its own list, so a listener can't be in that list twice and one removal is enough
// to detach it.
bool EventDispatcher::canAttach(const Ref* listener, const Node* node, bool attached) {
  if (!ENG_ASSERT(listener != nullptr, "add listener: the listener is null: create() it first")) return false;
  if (!ENG_ASSERT(node != nullptr, "add listener: a listener needs the node it listens for")) return false;
  return ENG_ASSERT(!attached, "add listener: the listener is already attached: one listener serves one node; "
                               "remove it first or create another");
}

void EventDispatcher::addTouchListener(TouchListener* listener, Node* node) {
  if (!canAttach(listener, node, std::find(mTouchListeners.begin(), mTouchListeners.end(), listener) !=
                                     mTouchListeners.end())) {
    return;
  }
  // This reference belongs to the list and is given back by the matching remove method.
  listener->retain();
  listener->setNode(node);
  mTouchListeners.push_back(listener);
}

void EventDispatcher::addKeyListener(KeyListener* listener, Node* node) {
  if (!canAttach(listener, node, std::find(mKeyListeners.begin(), mKeyListeners.end(), listener) !=
                                     mKeyListeners.end())) {
    return;
  }
  listener->retain();
  listener->setNode(node);
  mKeyListeners.push_back(listener);
}

void EventDispatcher::addPadListener(PadListener* listener, Node* node) {
  if (!canAttach(listener, node, std::find(mPadListeners.begin(), mPadListeners.end(), listener) !=
                                     mPadListeners.end())) {
    return;
  }
  listener->retain();
  listener->setNode(node);
  mPadListeners.push_back(listener);
}

void EventDispatcher::removePadListener(PadListener* listener) {
  auto it = std::find(mPadListeners.begin(), mPadListeners.end(), listener);
  if (it == mPadListeners.end()) return;
  // Out of the list first and released last: the release may destroy the listener, so nothing may
  // touch it afterwards. Clearing the node in between makes a delivery still holding the listener
  // pass it over.
  mPadListeners.erase(it);
  listener->setNode(nullptr);
  listener->release();
}

void EventDispatcher::setFallbackKeyListener(KeyListener* listener) {
  // The new listener is retained before the old one is released, so setting the same listener
  // again can't destroy it in between.
  if (listener) listener->retain();
  if (mFallbackKeys) mFallbackKeys->release();
  mFallbackKeys = listener;
}

void EventDispatcher::setFallbackPadListener(PadListener* listener) {
  if (listener) listener->retain();
  if (mFallbackPads) mFallbackPads->release();
  mFallbackPads = listener;
}

void EventDispatcher::removeTouchListener(TouchListener* listener) {
  auto it = std::find(mTouchListeners.begin(), mTouchListeners.end(), listener);
  if (it == mTouchListeners.end()) return;
  mTouchListeners.erase(it);
  listener->setNode(nullptr);
  listener->release();
}

void EventDispatcher::removeKeyListener(KeyListener* listener) {
  auto it = std::find(mKeyListeners.begin(), mKeyListeners.end(), listener);
  if (it == mKeyListeners.end()) return;
  mKeyListeners.erase(it);
  listener->setNode(nullptr);
  listener->release();
}

void EventDispatcher::removeListenersForNode(Node* node) {
  // Collected first and removed afterwards, because each removal erases from the very list being
  // searched.
  std::vector<TouchListener*> touches;
  for (TouchListener* l : mTouchListeners) {
    if (l->getNode() == node) touches.push_back(l);
  }
  for (TouchListener* l : touches) removeTouchListener(l);
  std::vector<KeyListener*> keys;
  for (KeyListener* l : mKeyListeners) {
    if (l->getNode() == node) keys.push_back(l);
  }
  for (KeyListener* l : keys) removeKeyListener(l);
  std::vector<PadListener*> pads;
  for (PadListener* l : mPadListeners) {
    if (l->getNode() == node) pads.push_back(l);
  }
  for (PadListener* l : pads) removePadListener(l);
}

// Asked again just before each touch handler is called, since an earlier handler may have removed
// or disabled this listener or taken its node off the stage.
bool EventDispatcher::isListening(const TouchListener* listener) const {
  return std::find(mTouchListeners.begin(), mTouchListeners.end(), listener) != mTouchListeners.end() &&
         listener->isEnabled() && listener->getNode() && listener->getNode()->isRunning();
}

std::vector<TouchListener*> EventDispatcher::listenersInPriorityOrder() const {
  std::unordered_map<const Node*, int> order;
  int next = 0;
  // With no running scene nothing is numbered, so no listener is returned.
  if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawOrder(scene, order, next);
  std::vector<std::pair<int, TouchListener*>> ranked;
  for (size_t i = 0; i < mTouchListeners.size(); ++i) {
    TouchListener* l = mTouchListeners[i];
    if (!l->isEnabled() || !l->getNode() || !l->getNode()->isRunning()) continue;
    auto found = order.find(l->getNode());
    // The node is running but not in the running scene's tree, so it has no place in the draw
    // order and gets no touches.
    if (found == order.end()) continue;
    ranked.emplace_back(found->second, l);
  }
  // Top-most first; among listeners of one node, the one added last first.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TouchListener*> result;
  for (auto& r : ranked) result.push_back(r.second);
  return result;
}

void EventDispatcher::touchBegan(int id, const Vec2& point) {
  // A finger or the mouse is in use: the keys' focus frame goes until the next key.
  Director::getInstance()->getFocusNavigator()->hide();
  // A second begin with an id still in use ends the first touch as cancelled, so its claimants are
  // told and its Touch is freed before the entry is replaced.
  if (mTouches.count(id)) touchCancelled(id);
  ActiveTouch active{new Touch(id, point), {}};
  std::vector<TouchListener*> listeners = listenersInPriorityOrder();
  for (TouchListener* l : listeners) l->retain();
  for (TouchListener* l : listeners) {
    if (!isListening(l)) continue;
    Event event;
    // The call runs on a copy, so a handler that replaces or clears the listener's onTouchBegan
    // doesn't destroy the function it is running in.
    auto began = l->onTouchBegan;
    bool claimed = began ? began(active.touch, &event) : false;
    if (claimed) {
      // A second reference, held for as long as the touch lasts; finishTouch gives it back. The
      // one taken for this loop is released below.
      l->retain();
      active.claimed.push_back(l);
      // A claim without swallowing lets the listeners underneath claim the same touch too, so
      // several may follow one finger.
      if (l->isSwallowTouches()) break;
    }
    // Stopping the event ends the search even when the listener did not claim the touch.
    if (event.isStopped()) break;
  }
  for (TouchListener* l : listeners) l->release();
  // Nobody wants the touch, so no entry is kept, and later moves and the end of this id find
  // nothing and return.
  if (active.claimed.empty()) {
    delete active.touch;
    return;
  }
  mTouches[id] = active;
}

void EventDispatcher::touchMoved(int id, const Vec2& point) {
  auto found = mTouches.find(id);
  if (found == mTouches.end()) return;
  Touch* touch = found->second.touch;
  touch->moveTo(point);
  std::vector<TouchListener*> claimed = found->second.claimed;
  for (TouchListener* l : claimed) l->retain();
  for (TouchListener* l : claimed) {
    // A claimant that is disabled or whose node is not running misses this move but keeps its
    // claim, so it hears later ones if it is listening again by then.
    if (!isListening(l) || !l->onTouchMoved) continue;
    Event event;
    auto moved = l->onTouchMoved;
    moved(touch, &event);
  }
  for (TouchListener* l : claimed) l->release();
}

void EventDispatcher::finishTouch(int id, const Vec2* point, bool cancelled) {
  auto found = mTouches.find(id);
  if (found == mTouches.end()) return;
  ActiveTouch active = found->second;
  // The entry goes before any handler runs, so a handler that ends or cancels the same id again
  // finds nothing, and the touch is finished only once.
  mTouches.erase(found);
  // A cancelled touch brings no point and stays at its last known position.
  if (point) active.touch->moveTo(*point);
  for (TouchListener* l : active.claimed) {
    if (isListening(l)) {
      Event event;
      auto& handler = cancelled ? l->onTouchCancelled : l->onTouchEnded;
      if (handler) {
        auto call = handler;
        call(active.touch, &event);
      }
    }
    // Gives back the claim's reference even when the listener was no longer listening and heard
    // nothing.
    l->release();
  }
  delete active.touch;
}

void EventDispatcher::touchEnded(int id, const Vec2& point) { finishTouch(id, &point, false); }

void EventDispatcher::touchCancelled(int id) { finishTouch(id, nullptr, true); }

template <typename Listener, typename Call>
void EventDispatcher::dispatch(const std::vector<Listener*>& attached, Listener* fallback, Call call) {
  // `attached` refers to the live list while `listeners` is the copy being walked. Comparing the
  // two below skips a listener removed by an earlier handler, and one added during the event waits
  // for the next event.
  std::vector<Listener*> listeners = attached;
  for (Listener* l : listeners) l->retain();
  bool stopped = false;
  for (Listener* l : listeners) {
    const bool stillAttached = std::find(attached.begin(), attached.end(), l) != attached.end();
    if (!stillAttached || !l->getNode() || !l->getNode()->isRunning()) continue;
    Event event;
    call(l, &event);
    if (event.isStopped()) {
      stopped = true;
      break;
    }
  }
  for (Listener* l : listeners) l->release();
  if (stopped || !fallback) return;
  // Held during the call, so a handler that sets another fallback can't destroy the one it is
  // running in.
  fallback->retain();
  Event event;
  call(fallback, &event);
  fallback->release();
}

void EventDispatcher::keyPressed(KeyCode key) {
  dispatch(mKeyListeners, mFallbackKeys, [key](KeyListener* l, Event* e) {
    // A listener without this handler does nothing and can't stop the event, so the event goes on
    // to the next one.
    if (auto call = l->onKeyPressed) call(key, e);
  });
}

void EventDispatcher::keyReleased(KeyCode key) {
  dispatch(mKeyListeners, mFallbackKeys, [key](KeyListener* l, Event* e) {
    if (auto call = l->onKeyReleased) call(key, e);
  });
}

void EventDispatcher::padButtonPressed(int pad, PadButton button) {
  dispatch(mPadListeners, mFallbackPads, [pad, button](PadListener* l, Event* e) {
    if (auto call = l->onButtonPressed) call(pad, button, e);
  });
}

void EventDispatcher::padButtonReleased(int pad, PadButton button) {
  dispatch(mPadListeners, mFallbackPads, [pad, button](PadListener* l, Event* e) {
    if (auto call = l->onButtonReleased) call(pad, button, e);
  });
}

void EventDispatcher::padAxisMoved(int pad, PadAxis axis, float value) {
  dispatch(mPadListeners, mFallbackPads, [pad, axis, value](PadListener* l, Event* e) {
    if (auto call = l->onAxisMoved) call(pad, axis, value, e);
  });
}

void EventDispatcher::padConnection(int pad, bool connected) {
  // Every listener hears a pad come or go, so none keeps waiting on a pad that has gone.
  std::vector<PadListener*> listeners = mPadListeners;
  // The fallback is heard last. No Event is passed here, so no listener can keep the news from the
  // rest, and nodes that are not running hear it as well.
  if (mFallbackPads) listeners.push_back(mFallbackPads);
  for (PadListener* l : listeners) l->retain();
  for (PadListener* l : listeners) {
    if (auto call = l->onConnection) call(pad, connected);
  }
  for (PadListener* l : listeners) l->release();
}

}  // namespace eng
