/*
 * Produces the JavaScript that forms the page side of the shell's bridge, plus the short scripts
 * that feed answers and channel messages back into it. page_bridge_script fills a session token
 * and a message handler name into a fixed template. The resulting script keeps pending calls by
 * id, and settle_script and channel_script later reach its settle and deliver functions through
 * __MATWISE_INTERNALS__.
 */
#include "core/page_script.hpp"

namespace matwise {
namespace {

// The script installs once per window, and only where the named WebKit message handler exists.
// Each invoke posts {id, cmd, args, token} as JSON and parks its promise under that id until
// settle finds it; it rejects at once with code 'malformed' when postMessage throws. Replacing
// alert and confirm makes confirm return a promise rather than a boolean.
constexpr std::string_view kTemplate = R"JS((function () {
  'use strict';
  if (window.__MATWISE_INTERNALS__) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers['@HANDLER@'];
  if (!channel) return;
  // Known only to this closure: a frame that reaches the message handler
  // without this script cannot make calls the shell accepts.
  var token = '@TOKEN@';
  var pending = new Map();
  var nextId = 1;

  function invoke(cmd, args) {
    return new Promise(function (resolve, reject) {
      var id = nextId++;
      pending.set(id, { resolve: resolve, reject: reject });
      try {
        channel.postMessage(JSON.stringify({ id: id, cmd: cmd, args: args === undefined ? {} : args, token: token }));
      } catch (e) {
        pending.delete(id);
        reject({ code: 'malformed', message: String(e && e.message || e) });
      }
    });
  }

  function settle(answer) {
    var call = pending.get(answer.id);
    if (!call) return;
    pending.delete(answer.id);
    if (answer.status === 'ok') call.resolve(answer.value);
    else call.reject(answer.error);
  }

  // Messages the shell sends on a channel a call named (the updater's
  // download progress) reach the page as one window event per message.
  function deliver(channel, message) {
    window.dispatchEvent(new CustomEvent('matwise:channel', { detail: { channel: channel, message: message } }));
  }

  var internals = Object.freeze({ invoke: invoke, settle: settle, deliver: deliver });
  var api = Object.freeze({ core: Object.freeze({ invoke: invoke }) });
  Object.defineProperty(window, '__MATWISE_INTERNALS__', { value: internals, enumerable: false });
  Object.defineProperty(window, '__MATWISE__', { value: api, enumerable: false });

  // Native message boxes in place of the page's own; confirm answers
  // asynchronously, as a promise.
  window.alert = function (message) {
    invoke('plugin:dialog|message', { message: String(message) }).catch(function () {});
  };
  window.confirm = function (message) {
    return invoke('plugin:dialog|confirm', { message: String(message) });
  };
})();
)JS";

void replace(std::string& text, std::string_view marker, std::string_view value) {
  // Searching resumes after the inserted value, so a value that happens to contain the marker is
  // not expanded again.
  for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
}

}  // namespace

std::string page_bridge_script(std::string_view session_token, std::string_view handler_name) {
  // Both values are ours (hex token, fixed identifier), never page input.
  std::string script(kTemplate);
  replace(script, "@TOKEN@", session_token);
  replace(script, "@HANDLER@", handler_name);
  return script;
}

std::string settle_script(const std::string& answer_json) {
  // The JSON text is pasted in as a JavaScript literal; the leading check makes the call do
  // nothing on a page where the bridge script never ran.
  return "window.__MATWISE_INTERNALS__ && window.__MATWISE_INTERNALS__.settle(" + answer_json + ");";
}

std::string channel_script(const std::string& channel_json, const std::string& message_json) {
  return "window.__MATWISE_INTERNALS__ && window.__MATWISE_INTERNALS__.deliver(" + channel_json + ", " +
         message_json + ");";
}

}  // namespace matwise
