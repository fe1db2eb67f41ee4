package zembrak.host;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.StringJoiner;

/** JSON as Map, List, String, Long, Double, Boolean and null, for the host's own small documents. */
public final class Json {
    private static final String ESCAPED = "\"\\/\b\f\n\r\t";
    private static final String ESCAPES = "\"\\/bfnrt";
    private static final int MAX_DEPTH = 64;

    private final String text;
    private int at;

    private Json(String text) {
        this.text = text;
    }

    /** An object of alternating keys and values, in that order. */
    public static Map<String, Object> object(Object... members) {
        Map<String, Object> object = new LinkedHashMap<>();
        for (int i = 0; i < members.length; i += 2) object.put((String) members[i], members[i + 1]);
        return object;
    }

    public static String write(Object value) {
        if (value instanceof Map<?, ?> map) {
            StringJoiner members = new StringJoiner(",", "{", "}");
            for (var member : map.entrySet()) {
                members.add(quote(member.getKey().toString()) + ":" + write(member.getValue()));
            }
            return members.toString();
        }
        if (value instanceof List<?> list) {
            StringJoiner elements = new StringJoiner(",", "[", "]");
            for (Object element : list) elements.add(write(element));
            return elements.toString();
        }
        if (value instanceof Number number && Double.isFinite(number.doubleValue())) return number.toString();
        return value == null || value instanceof Boolean ? String.valueOf(value) : quote(value.toString());
    }

    /** @throws IllegalArgumentException when {@code text} is not JSON */
    public static Object parse(String text) {
        Json parser = new Json(text);
        Object value = parser.value(0);
        if (!text.substring(parser.at).isBlank()) throw parser.malformed();
        return value;
    }

    private static String quote(String text) {
        StringBuilder quoted = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            if (c == '"' || c == '\\') {
                quoted.append('\\').append(c);
            } else if (c < ' ') {
                quoted.append(String.format("\\u%04x", (int) c));
            } else {
                quoted.append(c);
            }
        }
        return quoted.append('"').toString();
    }

    private Object value(int depth) {
        if (depth > MAX_DEPTH) throw malformed();
        if (take("{")) return members(depth + 1);
        if (take("[")) return elements(depth + 1);
        if (take("\"")) return string();
        if (take("true")) return true;
        if (take("false")) return false;
        return take("null") ? null : number();
    }

    private Map<String, Object> members(int depth) {
        Map<String, Object> object = new LinkedHashMap<>();
        if (take("}")) return object;
        do {
            expect("\"");
            String key = string();
            expect(":");
            object.put(key, value(depth));
        } while (take(","));
        expect("}");
        return object;
    }

    private List<Object> elements(int depth) {
        List<Object> list = new ArrayList<>();
        if (take("]")) return list;
        do {
            list.add(value(depth));
        } while (take(","));
        expect("]");
        return list;
    }

    private String string() {
        StringBuilder string = new StringBuilder();
        for (char c = next(); c != '"'; c = next()) string.append(c == '\\' ? escape() : c);
        return string.toString();
    }

    private char escape() {
        char c = next();
        if (c == 'u') return (char) Integer.parseInt("" + next() + next() + next() + next(), 16);
        if (ESCAPES.indexOf(c) < 0) throw malformed();
        return ESCAPED.charAt(ESCAPES.indexOf(c));
    }

    private Number number() {
        int start = at;
        while (at < text.length() && "+-.0123456789eE".indexOf(text.charAt(at)) >= 0) at++;
        String digits = text.substring(start, at);
        if (digits.isEmpty()) throw malformed();
        if (digits.matches("-?\\d{1,18}")) return Long.valueOf(digits);
        return Double.valueOf(digits);
    }

    private char next() {
        if (at == text.length()) throw malformed();
        return text.charAt(at++);
    }

    private boolean take(String token) {
        while (at < text.length() && Character.isWhitespace(text.charAt(at))) at++;
        if (!text.startsWith(token, at)) return false;
        at += token.length();
        return true;
    }

    private void expect(String token) {
        if (!take(token)) throw malformed();
    }

    private IllegalArgumentException malformed() {
        return new IllegalArgumentException("not JSON at character " + at);
    }
}
